#pragma once
// The records of an enhanced metafile as they are written, one after the
// other, with the table of object handles (pens, brushes, fonts) that the
// records refer to. The header, which counts the records, the bytes and the
// handles, is put in front once the drawing has ended.

#include <cstdint>
#include <string>

#include <uemf.h>

#include "frontend/model/result.h"

namespace wysk {

class EmfRecordStream {
public:
    EmfRecordStream();
    ~EmfRecordStream();
    EmfRecordStream(const EmfRecordStream&) = delete;
    EmfRecordStream& operator=(const EmfRecordStream&) = delete;

    // Appends a record made by libUEMF and frees it. A null record (libUEMF
    // could not allocate it) spoils the stream: file() then fails.
    void add(char* record);
    // The handle table that libUEMF's object records (create, select,
    // delete) fill in and read.
    EMFHANDLES* handles() { return handles_; }

    // The whole metafile: header, the records added, and the end-of-file
    // record, with the header's byte, record and handle counts filled in.
    // The header is a libUEMF header record; it is freed.
    Result<std::string> file(char* header);

private:
    std::string records_;
    std::uint32_t count_ = 0;
    EMFHANDLES* handles_ = nullptr;
    bool spoiled_ = false;
};

} // namespace wysk
