#pragma once
// Lines of a file or of standard input, read in large blocks straight from the file
// descriptor: a file of 100 000 strokes is read in a few dozen reads, with no stream
// synchronisation and no copy per line. A terminal still hands over each line as it is
// typed, because a read returns whatever has arrived.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace GestureTool {

class LineReader {
public:
    /// Reads from fd, which stays open and stays the caller's.
    explicit LineReader(int fd);
    /// Opens the file itself and closes it when done; `opened()` tells whether it could.
    explicit LineReader(const std::filesystem::path& file);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    /// The next line, cut as std::getline cuts it: at each '\n', the newline left out, and
    /// a last line without a newline still counted. The view holds until the next call.
    /// False at the end of the input or after a read error.
    bool next(std::string_view& line);

    bool opened() const { return fd_ >= 0; }
    /// A read failed (not merely reached the end): the lines before it were all delivered.
    bool failed() const { return failed_; }

private:
    bool fill();

    int fd_;
    bool owned_;
    bool ended_ = false;
    bool failed_ = false;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // start of the first line not yet handed out
    std::size_t scanned_ = 0;  // no newline lies in [begin_, scanned_)
    std::size_t end_ = 0;      // end of the bytes read so far
};

}  // namespace GestureTool
