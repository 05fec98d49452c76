#include "frontend/plot/emf_record_stream.h"

#include <uemf.h>

#include <cstdlib>
#include <cstring>

namespace wysk {

namespace {

// Handles are numbered from 1 (0 is the metafile itself); the table grows in
// steps as a drawing creates more objects at a time.
constexpr std::uint32_t kInitialHandles = 32;
constexpr std::uint32_t kHandleStep = 32;

std::uint32_t recordSize(const char* record) {
    return reinterpret_cast<const U_EMR*>(record)->nSize;
}

// The end-of-file record without palette entries: type, size, no entries,
// the offset where entries would be, and the record size again.
std::string endOfFileRecord() {
    U_EMREOF eof{};
    eof.emr.iType = U_EMR_EOF;
    eof.emr.nSize = sizeof(U_EMREOF) + sizeof(std::uint32_t);
    eof.cbPalEntries = 0;
    eof.offPalEntries = sizeof(U_EMREOF);
    std::string bytes(reinterpret_cast<const char*>(&eof), sizeof eof);
    const std::uint32_t sizeLast = eof.emr.nSize;
    bytes.append(reinterpret_cast<const char*>(&sizeLast), sizeof sizeLast);
    return bytes;
}

} // namespace

EmfRecordStream::EmfRecordStream() {
    if (emf_htable_create(kInitialHandles, kHandleStep, &handles_) != 0) {
        handles_ = nullptr;
        spoiled_ = true;
    }
}

EmfRecordStream::~EmfRecordStream() {
    if (handles_ != nullptr) {
        emf_htable_free(&handles_);
    }
}

void EmfRecordStream::add(char* record) {
    if (record == nullptr) {
        spoiled_ = true;
        return;
    }
    records_.append(record, recordSize(record));
    ++count_;
    std::free(record);
}

Result<std::string> EmfRecordStream::file(char* header) {
    if (header == nullptr || spoiled_) {
        std::free(header);
        return Result<std::string>::failure("not enough memory for the metafile");
    }
    const std::string eof = endOfFileRecord();
    auto* fields = reinterpret_cast<U_EMRHEADER*>(header);
    const std::uint32_t headerSize = fields->emr.nSize;
    fields->nBytes = static_cast<std::uint32_t>(headerSize + records_.size() + eof.size());
    fields->nRecords = count_ + 2;
    // The highest handle in use at any time, plus the metafile's own.
    fields->nHandles = static_cast<std::uint16_t>(handles_->peak + 1);
    fields->nPalEntries = 0;
    std::string bytes;
    bytes.reserve(fields->nBytes);
    bytes.append(header, headerSize);
    bytes += records_;
    bytes += eof;
    std::free(header);
    return bytes;
}

} // namespace wysk
