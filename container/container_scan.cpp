/*
 * Reads a compressed container once from front to back: a header, then records made of a 4-byte
 * length and that many bytes. ScanContainer opens the inflating reader and hands each record to
 * the visitor, or passes over it when there is none. A visitor that succeeds must have consumed
 * exactly the record's bytes, because the next length is read where it stopped. The scan is filled
 * in along the way, so after a failure it still tells how far the reading came.
 */
#include "container/container_scan.h"

#include <algorithm>

#include "container/header_io.h"
#include "container/record_reader.h"
#include "platform/byte_order.h"

namespace {

ContainerStatus Fault(ContainerFault fault) {
    return ContainerStatus{fault, 0};
}

// A short read is damage when the stream failed, the data's end otherwise.
ContainerStatus CutOrDamaged(const InflatingReader& reader, ContainerFault cut) {
    return Fault(reader.failed() ? ContainerFault::NotInflated : cut);
}

ContainerStatus ReadHeader(InflatingReader& reader, ContainerScan* scan) {
    uint8_t bytes[kTyxHeaderSize];
    const size_t got = reader.Read(bytes, sizeof bytes);
    // Stored before either return, because ScanContainer uses it to tell a file with no header at
    // all from one that breaks off later.
    scan->headerBytes = got;
    if (got < sizeof bytes && reader.failed())
        return Fault(ContainerFault::NotInflated);
    return HeaderReadStatus(ParseTyxHeader(bytes, got, &scan->header), got);
}

// The record table up to the last record the header can hold.
ContainerStatus ReadRecords(InflatingReader& reader, ContainerScan* scan,
                            const RecordVisitor& visit) {
    const int most = RecordsHeaderHolds(scan->header);
    // The place of a record's length word in the inflated data; a record of 1000 bytes moves it on
    // by 1004.
    uint64_t offset = kTyxHeaderSize;
    for (int index = 0; index < most; ++index) {
        // Set anew for each record, so that after an early return it names the record where the
        // table stopped.
        scan->end = RecordTableEnd{index, 0, 0};
        uint8_t word[4];
        const size_t got = reader.Read(word, sizeof word);
        // No byte at the data's end is the regular finish of a table shorter than the header
        // allows; 1 to 3 bytes are a cut length word.
        if (got == 0 && reader.ended())
            return {};
        if (got < sizeof word)
            return CutOrDamaged(reader, ContainerFault::LengthCut);
        const MemberRecord record{index, RecordView(scan->header.flags, index),
                                  RecordKindAt(scan->header.flags, index), GetU32Le(word), offset};
        scan->end.announced = record.size;
        const ContainerStatus taken =
            visit ? visit(record, reader) : PassOverRecord(reader, record);
        if (!taken.ok()) {
            // The bytes of this record that were consumed: with a record at offset 100, its data
            // starts at 104, and a stop at position 150 gives 46.
            scan->end.left = reader.position() - (offset + 4);
            return taken;
        }
        // Added only after the visitor succeeded, so the list holds no partly read record.
        scan->records.push_back(record);
        offset += 4 + static_cast<uint64_t>(record.size);
    }
    scan->dataAfterRecords = reader.MoreData();
    // Finding no more data is not enough for success, as a damaged stream also yields none.
    if (!scan->dataAfterRecords && reader.failed())
        return Fault(ContainerFault::NotInflated);
    return {};
}

} // namespace

ContainerStatus PassOverRecord(InflatingReader& bytes, const MemberRecord& record) {
    return bytes.Skip(record.size) ? ContainerStatus{}
                                   : CutOrDamaged(bytes, ContainerFault::RecordCut);
}

int RecordsHeaderHolds(const TyxHeader& header) {
    // Two records for each view, an image and a mask, whatever the mask flag says: 3 views give 6,
    // and a count of 0 is taken as 1 and gives 2.
    return std::clamp(header.views, 1, kTyxMaxViews) * 2;
}

ContainerStatus ScanContainer(const char* path, ContainerScan* scan, const RecordVisitor& visit) {
    if (!path)
        return Fault(ContainerFault::NullPath);
    *scan = ContainerScan{};
    InflatingReader reader;
    if (!reader.Open(path))
        return Fault(ContainerFault::NotInflated);
    ContainerStatus status = ReadHeader(reader, scan);
    // Nothing of a header inflated: a file that is no zlib stream at all (an
    // empty file, a JPEG renamed) is not a container, rather than damaged.
    if (!status.ok() && scan->headerBytes == 0 && IsPlainFileNotZlib(path))
        return Fault(ContainerFault::NotCompressed);
    if (status.ok())
        status = ReadRecords(reader, scan, visit);
    // Asked only when the inflated data has run out, since before that the end of the compressed
    // stream has not been reached.
    if (status.ok() && !scan->dataAfterRecords)
        scan->bytesAfterStream = reader.BytesAfterStream();
    return status;
}

ContainerStatus CopyRecordToFile(InflatingReader& bytes, const MemberRecord& record,
                                 const char* path) {
    ScopedFile out(FileCreateWrite(path, FileSharing::Exclusive));
    if (!out.valid())
        return ContainerStatus{ContainerFault::MemberFileUnmade, LastSystemError()};
    switch (bytes.CopyTo(out.get(), record.size)) {
    case CopyEnd::Done:
        return {};
    case CopyEnd::ReadFailed:
        return CutOrDamaged(bytes, ContainerFault::RecordCut);
    case CopyEnd::WriteFailed:
        break;
    }
    // The error number is read before the destructor of `out` closes the file, which could replace
    // it.
    return ContainerStatus{ContainerFault::MemberFileWrite, LastSystemError()};
}
