/*
 * Packs square images into a Windows icon file. Each image is compressed to PNG first, so that the
 * directory entries, written after the 6-byte header, can give each image's byte count and its
 * offset from the start of the file. The PNG data is then appended in the same order. The packed
 * structs mirror the on-disk little-endian layout, and the static_asserts pin their sizes and
 * field offsets to it.
 */
#include "res/icon_file.h"

#include <QBuffer>
#include <QSet>
#include <QtEndian>

#include <cstddef>
#include <limits>

namespace {

// The file starts with this header, then one directory entry per image, then the images.
#pragma pack(push, 1)
struct IconDirectory {
    quint16_le reserved;  // 0
    quint16_le type;      // 1: icon (2 would be a cursor)
    quint16_le count;
};

struct IconDirectoryEntry {
    quint8 width;        // 0 stands for 256
    quint8 height;       // 0 stands for 256
    quint8 colourCount;  // 0: no palette
    quint8 reserved;
    quint16_le planes;
    quint16_le bitsPerPixel;
    quint32_le bytes;   // of the image data
    quint32_le offset;  // of the image data from the start of the file
};
#pragma pack(pop)

// The structs are copied byte for byte into the file, so their sizes and offsets must match the
// format exactly. Packing removes the padding that would otherwise follow the 6-byte header or
// misplace the 32-bit fields.
static_assert(sizeof(IconDirectory) == 6);
static_assert(offsetof(IconDirectory, reserved) == 0);
static_assert(offsetof(IconDirectory, type) == 2);
static_assert(offsetof(IconDirectory, count) == 4);
static_assert(sizeof(IconDirectoryEntry) == 16);
static_assert(offsetof(IconDirectoryEntry, width) == 0);
static_assert(offsetof(IconDirectoryEntry, height) == 1);
static_assert(offsetof(IconDirectoryEntry, colourCount) == 2);
static_assert(offsetof(IconDirectoryEntry, reserved) == 3);
static_assert(offsetof(IconDirectoryEntry, planes) == 4);
static_assert(offsetof(IconDirectoryEntry, bitsPerPixel) == 6);
static_assert(offsetof(IconDirectoryEntry, bytes) == 8);
static_assert(offsetof(IconDirectoryEntry, offset) == 12);

// The largest side the format records. A directory entry's byte width holds 1 to 255, and 0 stands
// for this size.
constexpr int kLargest = 256;

// The image as PNG bytes, converted to 32-bit ARGB first. The result is an empty array when the
// buffer cannot open or the encoder fails, and the caller treats that as failure.
QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)
        || !image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return {};
    return png;
}

}  // namespace

QByteArray res::buildIconFile(const QList<QImage>& images)
{
    // The count field is 16 bits, so more images than it can hold are refused, as is an empty
    // list.
    if (images.isEmpty() || images.size() > std::numeric_limits<quint16>::max())
        return {};
    // Widths seen so far. A second image of a size already seen makes the whole build fail.
    QSet<int> sizes;
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() != image.height() || image.width() > kLargest
            || sizes.contains(image.width()))
            return {};
        sizes.insert(image.width());
        pngs.append(Png(image));
        if (pngs.back().isEmpty())
            return {};
    }

    // Value-initialised so both reserved fields stay 0. The quint16_le and quint32_le fields store
    // little-endian whatever the host order.
    IconDirectory directory{};
    directory.type = 1;
    directory.count = quint16(images.size());
    QByteArray file(reinterpret_cast<const char*>(&directory), sizeof directory);
    // The first image starts after the header and every entry. With 3 images that is 6 + 16 × 3 =
    // 54 bytes, and each later offset adds the previous PNG's size.
    qint64 offset = qint64(sizeof directory) + qint64(sizeof(IconDirectoryEntry)) * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        IconDirectoryEntry entry{};
        // 256 does not fit a byte, so it is written as 0; sizes up to 255 are written as they are.
        entry.width = quint8(size == kLargest ? 0 : size);
        entry.height = entry.width;
        // One plane at 32 bits per pixel, matching the ARGB32 the PNGs were made from. colourCount
        // stays 0 (no palette).
        entry.planes = 1;
        entry.bitsPerPixel = 32;
        entry.bytes = quint32(pngs[i].size());
        entry.offset = quint32(offset);
        file.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        offset += pngs[i].size();
    }
    // Appended in the same order as the entries, so each entry's offset lands on its own PNG.
    for (const QByteArray& png : pngs)
        file.append(png);
    return file;
}
