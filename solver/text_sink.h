#pragma once
// Where the text the solver writes goes: a results file (overwritten_file.h),
// the standard output or error, or a string in the tests.
//
// The solver writes through these rather than through iostreams: the first
// stream a program makes sets up the C++ locales, which costs a whole
// small run's start-up once more, and the front end starts the solver for
// every run.

#include <string>
#include <string_view>

namespace velmor {

class TextSink {
public:
    virtual void write(std::string_view text) = 0;

protected:
    TextSink() = default;
    ~TextSink() = default;
    TextSink(const TextSink&) = default;
    TextSink& operator=(const TextSink&) = default;
};

// Writes all of `text` to file descriptor fd, again after an interrupted or
// partial write; false (errno set) when a write fails.
bool writeToDescriptor(int fd, std::string_view text);

// The standard output or error: every text written at once, unbuffered, as
// std::cerr would; a failed write is not reported, as there is nowhere to.
class DescriptorSink final : public TextSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    void write(std::string_view text) override { writeToDescriptor(fd_, text); }

private:
    int fd_;
};

// Keeps what is written, for the tests and benchmarks.
class StringSink final : public TextSink {
public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace velmor
