/*
 * Every chooser here cancels by default: file and folder choices return empty, colour, font and
 * text requests return false, and no printer is listed. instance() returns the implementation
 * install() last set, or a function-local silent one.
 */
#include "datastore/platform/Choosers.h"

namespace {

Choosers*& installed() {
    static Choosers* value = nullptr;
    return value;
}

} // namespace

Choosers::~Choosers() = default;

Choosers::FileChoice Choosers::openFile(const FileRequest&) {
    return {};
}

QStringList Choosers::openFiles(const FileRequest&) {
    return {};
}

Choosers::FileChoice Choosers::saveFile(const FileRequest&) {
    return {};
}

QString Choosers::folder(const QString&, const QString&) {
    return {};
}

bool Choosers::chooseColor(unsigned int&) {
    return false;
}

bool Choosers::chooseFont(Font&) {
    return false;
}

bool Choosers::inputText(const QString&, const QString&, QString&) {
    return false;
}

QStringList Choosers::printerNames() {
    return {};
}

QString Choosers::defaultPrinterName() {
    return {};
}

Choosers& Choosers::instance() {
    static Choosers silent;
    // After install(nullptr) the silent default answers again; the installed object is never
    // deleted here.
    return installed() ? *installed() : silent;
}

void Choosers::install(Choosers* choosers) {
    installed() = choosers;
}
