// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

// Launches a program with fork and exec, exchanges data with it through pipes and reaps it, with
// reads and reaping bounded by steady-clock deadlines. The constructor wires the pipes; send and
// read_bytes allow a step-by-step exchange, and finish sends the last input, gathers the remaining
// output and waits for the exit. A descriptor of -1 means closed and a pid_ of -1 means reaped,
// which tells the destructor what is left to clean up.
extern char** environ;

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Call it straight after the failing system call, because the message is built from errno.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Reads what is available on fd into text, never letting it grow past
// `limit` bytes; false at end of output.
bool drain(int fd, std::string& text, std::size_t limit) {
    char buffer[65536];
    // The caller must keep text shorter than limit: a wanted of 0 would make read return 0, which
    // looks like end of output. With a limit of 101 and 100 bytes held, at most 1 byte is read.
    const std::size_t wanted = std::min(sizeof buffer, limit - text.size());
    const ssize_t n = ::read(fd, buffer, wanted);
    if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// The start of `text`, with bytes other than printable ASCII escaped, for a
// message that shows what ran over.
std::string excerpt(const std::string& text) {
    constexpr std::size_t kShown = 120;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[5];
            (void)std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown + (text.size() > kShown ? "..." : "");
}

[[noreturn]] void over_cap(const char* stream, std::size_t cap, const std::string& text) {
    throw std::runtime_error(std::string(stream) + " passed its cap of " + std::to_string(cap) +
                             " bytes; it begins: " + excerpt(text));
}

// The -1 makes a second call harmless and marks the stream as closed for the polling loops.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// In the child: gives fd the file or closed state the launch asks for.
bool plumb(const Stream& stream, int fd, int mode) {
    if (stream.kind == Stream::closed) return ::close(fd) == 0;
    if (stream.kind == Stream::pipe) return true;
    const int opened = ::open(stream.path.c_str(), mode);
    return opened >= 0 && ::dup2(opened, fd) == fd && ::close(opened) == 0;
}

// The test's environment with the launch's variables added, replacing any
// of the same name.
std::vector<std::string> child_environment(const std::vector<std::string>& added) {
    std::vector<std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its equals sign, so adding A=2 drops A=1 but leaves AB=1 in place.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& add : added) replaced = replaced || add.rfind(name, 0) == 0;
        if (!replaced) all.push_back(variable);
    }
    all.insert(all.end(), added.begin(), added.end());
    return all;
}

// Builds the null-terminated array that execvpe takes. The entries point into strings, which must
// outlive the result and stay unmodified.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> all(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), all.begin(), [](std::string& text) { return text.data(); });
    return all;
}

}  // namespace

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

std::optional<int> reap_by(pid_t pid, std::chrono::steady_clock::time_point deadline,
                           rusage* usage) {
    int status = 0;
    for (;;) {
        // The wait comes before the deadline check, so a child that has already exited is reaped
        // even when the deadline has passed.
        const pid_t reaped = ::wait4(pid, &status, WNOHANG, usage);
        if (reaped == pid) return status;
        if (reaped < 0 && errno != EINTR) fail("wait4");
        if (remaining_ms(deadline) == 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

Child::Child(const Launch& launch) {
    // A child that stops reading must give the test EPIPE, not kill it.
    (void)::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    // Close-on-exec keeps these descriptors out of the new program; the copies dup2 makes on 0, 1
    // and 2 do not inherit the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        fail("pipe");
    // Everything exec needs is built before the fork, so the child need not allocate memory for
    // it.
    std::vector<std::string> args = launch.argv;
    std::vector<std::string> environment = child_environment(launch.environment);
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(environment);

    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // Exit code 126 stands for failed set-up and 127 for a failed exec; _exit skips the exit
        // handlers and stream flushes that belong to the test process.
        if (!plumb(launch.in, 0, O_RDONLY) || !plumb(launch.out, 1, O_WRONLY)) ::_exit(126);
        (void)::signal(SIGPIPE, SIG_DFL);
        // Should a faulty program take the machine's memory, the kernel ends
        // it first, not what else runs there.
        const int oom = ::open("/proc/self/oom_score_adj", O_WRONLY);
        if (oom >= 0) {
            const ssize_t written = ::write(oom, "1000", 4);
            static_cast<void>(written);
            ::close(oom);
        }
        if (launch.address_space_limit) {
            const rlimit limit{*launch.address_space_limit, *launch.address_space_limit};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The child's ends are closed here by now; an open out[1] in this process would keep the end
    // of output from ever showing.
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
    close_fd(in_);
    close_fd(out_);
    close_fd(err_);
    // Still positive only if finish has not reaped the child; the kill lets the blocking waitpid
    // return, and waitpid leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void Child::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(in_, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("write to child");
        sent += static_cast<std::size_t>(n);
    }
}

void Child::close_input() { close_fd(in_); }

void Child::close_output() { close_fd(out_); }

std::string Child::read_bytes(std::size_t expected, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string text;
    while (text.size() < expected && out_ >= 0) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        const int ready = ::poll(fds, err_ >= 0 ? 2 : 1, remaining_ms(deadline));
        if (ready == 0) break;
        if (ready < 0 && errno != EINTR) fail("poll");
        // Capping at expected leaves further bytes in the pipe for the next read or for finish.
        if (fds[0].revents != 0 && !drain(out_, text, expected)) close_fd(out_);
        // Standard error is emptied here too, since a child blocked on a full pipe would never
        // write the awaited output.
        if (err_ >= 0 && fds[1].revents != 0 && !drain(err_, err_text_, kErrorCap + 1))
            close_fd(err_);
        if (err_text_.size() > kErrorCap) over_cap("standard error", kErrorCap, err_text_);
    }
    return text;
}

bool Child::output_within(std::chrono::milliseconds wait) {
    pollfd fd{out_, POLLIN, 0};
    return ::poll(&fd, 1, static_cast<int>(wait.count())) > 0;
}

Finished Child::finish(std::chrono::milliseconds timeout, std::size_t output_cap,
                       const std::string& input) {
    const auto deadline = Clock::now() + timeout;
    std::size_t sent = 0;
    // One loop serves input and output, so a blocking write could deadlock with a child that is
    // itself blocked on a full output pipe.
    if (in_ >= 0) ::fcntl(in_, F_SETFL, O_NONBLOCK);
    Finished done;
    while ((out_ >= 0 || err_ >= 0) && remaining_ms(deadline) > 0) {
        if (in_ >= 0 && sent == input.size()) close_input();
        // Poll skips negative descriptors and sets their revents to 0, so closed streams can keep
        // their slots.
        pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};
        const int ready = ::poll(fds, 3, remaining_ms(deadline));
        if (ready < 0 && errno != EINTR) fail("poll");
        // One byte beyond the cap is enough to tell: with a cap of 100, reading 100 bytes passes
        // and the 101st throws below.
        if (out_ >= 0 && fds[0].revents != 0 && !drain(out_, done.out, output_cap + 1))
            close_fd(out_);
        if (err_ >= 0 && fds[1].revents != 0 && !drain(err_, err_text_, kErrorCap + 1))
            close_fd(err_);
        if (done.out.size() > output_cap) over_cap("standard output", output_cap, done.out);
        if (err_text_.size() > kErrorCap) over_cap("standard error", kErrorCap, err_text_);
        if (in_ >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(in_, input.data() + sent, input.size() - sent);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else if (errno != EAGAIN && errno != EINTR) close_input();  // the child stopped reading
        }
    }
    // Input may remain unsent when both outputs have closed; closing it lets a child still waiting
    // for input see the end.
    close_input();
    if (out_ >= 0 || err_ >= 0) throw std::runtime_error("child did not finish in time");
    // A child may close its outputs and still run; it too must end in time.
    rusage usage{};
    const std::optional<int> status = reap_by(pid_, deadline, &usage);
    if (!status) throw std::runtime_error("child did not exit in time");
    // Once reaped, the number may be reused by another process, so the destructor must not signal
    // it.
    pid_ = -1;
    done.status = *status;
    // Includes what read_bytes collected earlier, whereas done.out holds only what finish read
    // itself.
    done.err = err_text_;
    // glibc declares ru_maxrss as a member of an anonymous union.
    done.peak_resident_kib = usage.ru_maxrss;  // NOLINT(cppcoreguidelines-pro-type-union-access)
    return done;
}

Finished run(const Launch& launch, const std::string& input, std::chrono::milliseconds timeout,
             std::size_t output_cap) {
    // If finish throws, the destructor kills and reaps the child.
    Child child(launch);
    return child.finish(timeout, output_cap, input);
}

}  // namespace testing_support
