/*
 * Mounts a 64 KiB tmpfs over a temporary folder when run as root, and offers read and write
 * helpers on it. fill() then exhausts its free space.
 */
#include "FullDisk.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk() {
    // Mounting is tried only with root and a created temporary folder; otherwise mounted stays
    // false, which available() reports and the destructor checks.
    if (::geteuid() == 0 && dir.isValid())
        mounted = ::mount("qiro-full-disk", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") == 0;
}

FullDisk::~FullDisk() {
    if (mounted)
        ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
}

QString FullDisk::path() const {
    return dir.path() + u'/';
}

QString FullDisk::file(const QString& name) const {
    return path() + name;
}

void FullDisk::write(const QString& name, const QByteArray& bytes) const {
    QFile file(FullDisk::file(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray FullDisk::read(const QString& name) const {
    QFile file(FullDisk::file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FullDisk::fill() const {
    QFile filler(file(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // The filler is unbuffered, so each write goes to the file system at once and its failure
    // shows in the return value of that same call.
    const QByteArray block(1024, 'x');
    while (filler.write(block) > 0) {
    }
    // Once 1 KiB blocks no longer fit, single bytes take what is left, down to the last one.
    while (filler.write("x", 1) > 0) {
    }
}
