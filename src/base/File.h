// CFile: the data-file object. Every data file is scrambled with a repeating
// 11-byte key; byte k of a file is stored as plain[k] XOR key[k mod 11].
//
// A file opened for reading is read whole and served from memory, so every
// reader can check a length or count against the bytes left (Remaining)
// before it allocates. A file opened for writing collects its bytes and
// replaces the old file atomically on Close, so a failed write never leaves a
// truncated file behind.
//
// Each reader bounds its kind of file by the largest size its format can
// sensibly hold: a larger file is refused before it is read, as a damaged one,
// and so is one there is no memory for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/FileSystem.h"

class CFile {
public:
    enum Mode {
        ModeRead,           // read a data file (others may read it too)
        ModeReadExclusive,  // read a file nobody else writes meanwhile
        ModeWrite,          // write a data file, created anew
    };

    CFile();
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Takes a copy of the key; every file opened from now on uses it.
    void SetKey(const unsigned char* key, std::uint32_t keyLength);

    // Files read by a caller that names no bound of its own.
    static constexpr std::uint32_t kDefaultMaxSize = 64u << 20;

    // Closes any open file, then opens the path: 1 or 0. A file to be read
    // that holds more than maxSize bytes, or that does not fit in memory,
    // gives 0 without being read.
    int Open(const char* path, Mode mode, bool scramble, std::uint32_t maxSize = kDefaultMaxSize);
    // Serves the given bytes as an opened file (the bytes are copied).
    int OpenBuffer(const void* data, std::uint32_t size, bool scramble);

    // Closes the file. A file opened for writing replaces the old one here:
    // 1 when its bytes are safely on disk, 0 when anything failed (the old
    // file is then unchanged). A read file always gives 1.
    int Close();
    // Drops a file being written without touching the old one.
    void Abort();

    // Reads exactly n bytes: 1, or 0 (nothing consumed) when fewer are left.
    int Read(void* buffer, std::uint32_t n, std::uint32_t* read = nullptr);
    // Writes n bytes: 1 or 0.
    int Write(const void* data, std::uint32_t n, std::uint32_t* written = nullptr);

    bool IsOpen() const { return m_open; }
    // Who the file read last is (see lexorin::os::FileStamp).
    const lexorin::os::FileStamp& GetStamp() const { return m_stamp; }
    bool IsWriting() const { return m_open && m_writing; }
    // Bytes of a read file not consumed yet; 0 for a file being written.
    std::uint32_t Remaining() const;
    std::uint32_t GetPosition() const { return m_position; }

    // Little-endian helpers over Read and Write.
    int ReadU32(std::uint32_t& v);
    int ReadI32(std::int32_t& v);
    int ReadU8(std::uint8_t& v);
    int WriteU32(std::uint32_t v);
    int WriteI32(std::int32_t v);
    int WriteU8(std::uint8_t v);

private:
    void Scramble(unsigned char* p, std::uint32_t n);

    // The wide key holds the key this many times (a multiple of 8).
    static constexpr std::size_t kWideRepeats = 64;

    std::uint32_t m_keyLength = 0;
    std::vector<unsigned char> m_keyWide;
    bool m_scramble = false;
    std::uint32_t m_position = 0;

    bool m_open = false;
    bool m_writing = false;
    bool m_failed = false;
    std::vector<unsigned char> m_data;  // read: the scrambled file; write: bytes so far
    lexorin::os::FileStamp m_stamp;
    lexorin::os::AtomicFile m_out;
};
