#pragma once

// Colours as QIRO.INI stores them: 0x00BBGGRR integers (255 is red, 8388608 navy), beside the 0xAARRGGBB values
// (QRgb) of the colour choosers and the painters. System colours (negative values) keep only their low 24 bits.
inline unsigned int WinColorToRgb(int winColor) {
    const auto value = static_cast<unsigned int>(winColor);
    return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

inline int RgbToWinColor(unsigned int rgb) {
    return static_cast<int>(((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu));
}
