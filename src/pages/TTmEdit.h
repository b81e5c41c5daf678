#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>

// A one-line edit that, while UseFocusColor is on, shows FocusColor and FocusFont while it has the focus and
// NonFocusColor and NonFocusFont otherwise. The colours are the palette's background (Base); each font carries its
// text colour (Text). Off, the edit keeps whatever colours and font it is given (such as the colour scheme's).
class TTmEdit : public QLineEdit {
    Q_OBJECT

public:
    // A font with its colour.
    struct ColoredFont {
        QFont font;
        QColor color;
        bool operator==(const ColoredFont&) const = default;
    };

    // Defaults: on; the highlight colour while focused, the window colour otherwise; the fonts in the highlighted-text
    // and the text colour. The edit starts in its not-focused look.
    explicit TTmEdit(QWidget* parent = nullptr);

    bool UseFocusColor() const { return useFocusColor; }
    QColor FocusColor() const { return focusColor; }
    QColor NonFocusColor() const { return nonFocusColor; }
    ColoredFont FocusFont() const { return focusFont; }
    ColoredFont NonFocusFont() const { return nonFocusFont; }

    void SetUseFocusColor(bool value);
    void SetFocusColor(const QColor& value);
    void SetNonFocusColor(const QColor& value);
    void SetFocusFont(const ColoredFont& value);
    void SetNonFocusFont(const ColoredFont& value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The look of the current focus state, when UseFocusColor is on.
    void applyLook();
    void showLook(const QColor& background, const ColoredFont& font);

    bool useFocusColor = true;
    QColor focusColor;
    QColor nonFocusColor;
    ColoredFont focusFont;
    ColoredFont nonFocusFont;
};
