// Runs a program as a child process over pipes, for tests that drive the real
// executable the way a user or a script does.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// How one of the child's standard streams is set up.
struct Stream {
    enum Kind { pipe, closed, file } kind = pipe;
    std::string path;  // for `file`
};

struct Launch {
    std::vector<std::string> argv;  // argv[0] is the program, found on PATH
    std::optional<unsigned long long> address_space_limit;  // RLIMIT_AS, bytes
    Stream in{};
    Stream out{};
};

struct Finished {
    std::string out;
    std::string err;
    int status = 0;  // as waitpid reports it
};

// Describes a wait status as "exit N" or "signal N", for messages.
std::string describe(int status);

// A running child whose standard input and output are pipes held by the test.
class Child {
public:
    explicit Child(const Launch& launch);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    void send(const std::string& bytes);
    void close_input();
    // Stops reading the child's output, as a reader that leaves early does.
    void close_output();
    // Reads standard output until at least `expected` bytes have come, the
    // output ends, or the time runs out; returns what was read.
    std::string read_bytes(std::size_t expected, std::chrono::milliseconds timeout);
    // Whether any output arrives within `wait`.
    bool output_within(std::chrono::milliseconds wait);
    // Writes `input`, closes the child's input, reads both outputs to their
    // end and reaps the child.
    Finished finish(std::chrono::milliseconds timeout, const std::string& input = "");

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string err_text_;
};

// Runs the child with all of `input` on its standard input, then end of input.
Finished run(const Launch& launch, const std::string& input,
             std::chrono::milliseconds timeout);

}  // namespace testing_support
