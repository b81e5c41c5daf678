/*
 * Registers itself as the desktop's handler for one URL scheme while alive, appends every URL
 * handed to open to opened, and removes the handler when destroyed.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(const QString& scheme) : scheme(scheme) {
    // QDesktopServices calls the slot named "open" for each URL of this scheme.
    QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl& url) {
    opened << url;
}
