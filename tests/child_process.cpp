#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Reads what is available on fd into text; false at end of output.
bool drain(int fd, std::string& text) {
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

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

}  // namespace

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

Child::Child(const Launch& launch) {
    // A child that stops reading must give the test EPIPE, not kill it.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        fail("pipe");
    std::vector<char*> argv;
    for (const std::string& arg : launch.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (!plumb(launch.in, 0, O_RDONLY) || !plumb(launch.out, 1, O_WRONLY)) ::_exit(126);
        ::signal(SIGPIPE, SIG_DFL);
        if (launch.address_space_limit) {
            const rlimit limit{*launch.address_space_limit, *launch.address_space_limit};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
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
        if (fds[0].revents != 0 && !drain(out_, text)) close_fd(out_);
        if (err_ >= 0 && fds[1].revents != 0 && !drain(err_, err_text_)) close_fd(err_);
    }
    return text;
}

bool Child::output_within(std::chrono::milliseconds wait) {
    pollfd fd{out_, POLLIN, 0};
    return ::poll(&fd, 1, static_cast<int>(wait.count())) > 0;
}

Finished Child::finish(std::chrono::milliseconds timeout, const std::string& input) {
    const auto deadline = Clock::now() + timeout;
    std::size_t sent = 0;
    if (in_ >= 0) ::fcntl(in_, F_SETFL, O_NONBLOCK);
    Finished done;
    while ((out_ >= 0 || err_ >= 0) && remaining_ms(deadline) > 0) {
        if (in_ >= 0 && sent == input.size()) close_input();
        pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};
        const int ready = ::poll(fds, 3, remaining_ms(deadline));
        if (ready < 0 && errno != EINTR) fail("poll");
        if (out_ >= 0 && fds[0].revents != 0 && !drain(out_, done.out)) close_fd(out_);
        if (err_ >= 0 && fds[1].revents != 0 && !drain(err_, err_text_)) close_fd(err_);
        if (in_ >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(in_, input.data() + sent, input.size() - sent);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else if (errno != EAGAIN && errno != EINTR) close_input();  // the child stopped reading
        }
    }
    close_input();
    if (out_ >= 0 || err_ >= 0) throw std::runtime_error("child did not finish in time");
    if (::waitpid(pid_, &done.status, 0) != pid_) fail("waitpid");
    pid_ = -1;
    done.err = err_text_;
    return done;
}

Finished run(const Launch& launch, const std::string& input, std::chrono::milliseconds timeout) {
    Child child(launch);
    return child.finish(timeout, input);
}

}  // namespace testing_support
