#pragma once
// FileReader: holds a whole data file in memory and hands out its values in sequence: integers of 4, 2
// and 1 bytes, booleans, length-prefixed texts and floats, in either byte order.
//
// A read that needs more bytes than remain is never performed: it writes an error line to the log,
// returns 0 (or an empty text) and marks the reader as failed, so a loader can tell a short file from
// real zeros. Used as a local object: filled once, read to the end, destroyed with its bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    /// Finds `name` through the engine's search paths and loads the whole file. mode is the fopen-style
    /// mode ("rb"); only reading modes are accepted. Returns the number of bytes loaded; a file that
    /// cannot be found or read leaves the reader empty (every later read then fails).
    int readFileData(const std::string& name, const char* mode, bool bigEndian);
    /// Takes a copy of `length` bytes as the file's content (readFileData loads through here).
    int readFromBuffer(const unsigned char* bytes, size_t length, bool bigEndian);

    int readInt();
    short readShort();
    signed char readByte();
    bool readBool();
    /// A length (4 bytes when longLength, else 2), of which only the low 16 bits count as a signed value,
    /// then that many bytes copied unchanged. The text ends at its first zero byte, if any. A negative
    /// length is refused like a read past the end.
    std::string readUTF(bool longLength);
    float readFloat();

    int getSize() const { return size; }
    /// Offset of the next byte to read; -1 until a file or buffer is loaded.
    int getPosition() const { return position; }
    bool isBigEndian() const { return bigEndian; }
    int getRemaining() const { return position < 0 ? 0 : size - position; }
    /// True once any read was refused.
    bool hasFailed() const { return failed; }

private:
    /// The next n bytes, advancing past them; null (with the error line) when they are not all there.
    const unsigned char* take(int n, const char* operation, int line);
    /// n bytes (at most 4) as an unsigned number in the reader's byte order.
    uint32_t takeNumber(int n, const char* operation, int line);

    std::unique_ptr<unsigned char[]> data;
    int size = 0;
    int position = -1;
    bool bigEndian = false;
    bool failed = false;
};
