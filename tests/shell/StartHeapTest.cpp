#include "shell/StartHeap.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t reserve = std::size_t(8) << 20;

// Whether some mapping that overlaps [from, to) is marked for huge pages ("hg" among its flags).
bool hugePagesAdvised(std::uintptr_t from, std::uintptr_t to) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    bool overlaps = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool ok1 = false;
            bool ok2 = false;
            const std::uintptr_t start = line.left(dash).toULongLong(&ok1, 16);
            const std::uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2)
                overlaps = start < to && from < end;
        } else if (line.startsWith("VmFlags:") && overlaps &&
                   QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("hg"))) {
            return true;
        }
    }
    return false;
}

bool kernelHasHugePages() {
    return QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
}

TEST(StartHeapTest, TheReserveIsKeptAtTheTopOfTheHeapInHugePagesUntilItEnds) {
    if (!kernelHasHugePages())
        GTEST_SKIP() << "the kernel has no transparent huge pages";
    // The allocator raises its trim threshold each time a large mapped block is freed; tests run before this one in
    // the same process may have done that. The threshold is set back to its default, as at a program's start.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    const auto heapStart = reinterpret_cast<std::uintptr_t>(sbrk(0));
    ASSERT_TRUE(StartHeap::reserve(reserve));
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    EXPECT_GT(heapEnd, heapStart);
    // The reserve stays free at the top of the heap after the blocks that grew it were freed.
    EXPECT_GE(mallinfo2().keepcost, reserve);
    EXPECT_TRUE(hugePagesAdvised(heapStart, heapEnd));

    // Four megabytes in small pieces are served from the reserve without growing the heap.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(std::malloc(64 * 1024));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sbrk(0)), heapEnd);
    for (void* block : blocks)
        std::free(block);

    // After the end, freeing a large block lets the allocator give the reserve back.
    StartHeap::endReserve();
    void* large = std::malloc(100 * 1024);
    ASSERT_NE(large, nullptr);
    std::free(large);
    EXPECT_LT(mallinfo2().keepcost, reserve / 2);
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(sbrk(0)), heapEnd);
}

} // namespace
