// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// Runs a program as a child process over pipes, for tests that drive the real
// executable the way a user or a script does.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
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
    std::vector<std::string> environment{};  // NAME=VALUE, added to the test's own
};

struct Finished {
    std::string out;
    std::string err;
    int status = 0;              // as wait4 reports it
    long peak_resident_kib = 0;  // ru_maxrss
};

// The most standard error may hold before the child is stopped as failed; a
// well-behaved program writes none, a sanitizer report fits many times over.
inline constexpr std::size_t kErrorCap = std::size_t{64} * 1024;

// The milliseconds left until `deadline`, 0 once it has passed, as poll takes them.
int remaining_ms(std::chrono::steady_clock::time_point deadline);

// Waits for the child `pid` to exit, until `deadline`: its wait status, and
// its resource use in `usage` when given; nothing if it still runs then.
std::optional<int> reap_by(pid_t pid, std::chrono::steady_clock::time_point deadline,
                           rusage* usage = nullptr);

// Describes a wait status as "exit N" or "signal N", for messages.
std::string describe(int status);

// A running child whose standard input and output are pipes held by the test.
// Every read stops at a stated number of bytes, so that a program writing
// without end fails the test at once instead of filling its memory.
class Child {
public:
    explicit Child(const Launch& launch);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t pid() const { return pid_; }
    void send(const std::string& bytes);
    void close_input();
    // Stops reading the child's output, as a reader that leaves early does.
    void close_output();
    // Reads standard output until `expected` bytes have come (never more),
    // the output ends, or the time runs out; returns what was read.
    std::string read_bytes(std::size_t expected, std::chrono::milliseconds timeout);
    // Whether any output arrives within `wait`.
    bool output_within(std::chrono::milliseconds wait);
    // Writes `input`, closes the child's input, reads both outputs to their
    // end and reaps the child. Throws when it runs past `timeout`, or when
    // standard output passes `output_cap` bytes or standard error kErrorCap;
    // the child is killed then.
    Finished finish(std::chrono::milliseconds timeout, std::size_t output_cap,
                    const std::string& input = "");

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string err_text_;
};

// Runs the child with all of `input` on its standard input, then end of input,
// as Child::finish does.
Finished run(const Launch& launch, const std::string& input, std::chrono::milliseconds timeout,
             std::size_t output_cap);

}  // namespace testing_support
