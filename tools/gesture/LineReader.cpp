/*
 * Cuts lines out of one growing buffer. next hands out views into it and calls fill when no
 * newline is left; fill moves the unfinished tail to the front, which is why earlier views stop
 * being valid.
 */
#include "LineReader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace GestureTool {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

LineReader::LineReader(int fd) : fd_(fd), owned_(false) {}

LineReader::LineReader(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true) {}

LineReader::~LineReader() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool LineReader::next(std::string_view& line) {
    for (;;) {
        const char* const data = buffer_.data();
        // The search resumes at scanned_, so a long line spread over several reads is not searched
        // again from its start.
        const void* newline = scanned_ < end_ ? std::memchr(data + scanned_, '\n', end_ - scanned_) : nullptr;
        if (newline != nullptr) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
            line = std::string_view(data + begin_, at - begin_);
            begin_ = scanned_ = at + 1;
            return true;
        }
        scanned_ = end_;
        if (ended_ || !fill()) {
            // Once the input has ended or failed, no further read is tried. Leftover bytes go out
            // as a last line, even after an error, so callers should check failed() after the
            // loop.
            ended_ = true;
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = scanned_ = end_;
            return true;
        }
    }
}

// Moves the unfinished line to the front, makes room for a block after it and reads.
// False at the end of the input or on an error.
bool LineReader::fill() {
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    const std::size_t kept = end_ - begin_;
    if (begin_ > 0 && kept > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    // Positions shift with the moved bytes: with begin_ 100 and end_ 130, the 30 kept bytes end at
    // 30.
    scanned_ -= begin_;
    begin_ = 0;
    end_ = kept;
    if (buffer_.size() < kept + kBlock) buffer_.resize(kept + kBlock);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) return false;
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (errno == EINTR) continue;
        failed_ = true;
        return false;
    }
}

}  // namespace GestureTool
