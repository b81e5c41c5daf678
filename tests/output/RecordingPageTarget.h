#pragma once

#include "RecordingPaintDevice.h"
#include "output/PageTarget.h"

#include <QPainter>
#include <QStringList>

// The recording twin of a printer job: it logs begin, newPage and end, and paints on a recording device of the
// given size. begin() fails when asked to.
class RecordingPageTarget : public PageTarget {
public:
    explicit RecordingPageTarget(QSize size = {860, 1050}) : device(size) {}

    bool begin() override {
        log << "begin";
        if (failBegin)
            return false;
        return jobPainter.begin(&device);
    }
    QPainter& painter() override { return jobPainter; }
    QSize deviceSize() const override { return {device.width(), device.height()}; }
    bool newPage() override {
        log << "newPage";
        return true;
    }
    void end() override {
        log << "end";
        if (jobPainter.isActive())
            jobPainter.end();
    }
    QString errorText() const override { return QStringLiteral("Could not start the recording."); }

    RecordingPaintDevice device;
    QStringList log;
    bool failBegin = false;

private:
    QPainter jobPainter;
};
