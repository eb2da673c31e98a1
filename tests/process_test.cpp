// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The built program run as a user runs it: over pipes and in a terminal,
// output compared byte for byte.
//
// Options after GoogleTest's own say which build is under test and what it
// does there, so that the same cases check every build. Each build's tests
// register only the cases that fit its program (tests/CMakeLists.txt builds
// the filter from the same facts); a case run on a program it does not fit
// fails, saying why:
//   --program=PATH         the executable (default: this build's own)
//   --expect=reads|refused what its dialogue does: obtains the block and
//                          reads the numbers (the default), or is refused it
//   --runner=WORD          a program to run it with, such as wine, and its
//                          arguments: one option for each word; the cases
//                          that watch the process itself need none
//   --line-end=lf|crlf     how the platform ends lines (default lf)
//   --address-limit=BYTES  RLIMIT_AS for the refused runs
//   --static               the program must be a static ELF program
//   --sanitized            the program is built with AddressSanitizer, whose
//                          allocator stands in for malloc and which needs far
//                          more address space than the program
//   --heap-log=LIBRARY     the heap_log library, for a dynamically linked
//                          program whose malloc requests are to be seen
// Each option is given once, but --runner once per word.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::Child;
using testing_support::describe;
using testing_support::Finished;
using testing_support::Launch;

struct Target {
    std::string program = NUMBER_ENTRY_PATH;
    bool reads = true;
    std::vector<std::string> runner;
    std::string line_end = "\n";
    std::optional<unsigned long long> refused_limit;
    bool must_be_static = false;
    bool sanitized = false;
    std::string heap_log_library;
};
Target target;

// A case run on a program it does not fit fails at once: its registration
// should have left it out.
#define REQUIRE(fact, why)                                                              \
    do {                                                                                \
        if (!(fact)) GTEST_FAIL() << "does not fit the program under test: " << (why); \
    } while (0)
#define REQUIRE_READS() REQUIRE(target.reads, "the program is refused the block here (--expect=refused)")
#define REQUIRE_REFUSED() REQUIRE(!target.reads, "the program obtains the block here (--expect=reads)")
#define REQUIRE_NATIVE() REQUIRE(target.runner.empty(), "watches the program's own process, which a runner hides")
#define REQUIRE_PLAIN_HEAP() REQUIRE(!target.sanitized, "AddressSanitizer's allocator stands in for malloc")

// Wine and sanitizers start slowly; nothing here waits that long when the
// program behaves.
constexpr auto kTimeout = 60s;
using Clock = std::chrono::steady_clock;

// The one storage request the program makes, stated here on its own so that
// a change of the program's constant is seen.
constexpr unsigned long long kBlockBytes = 4294967292;  // 0xFFFFFFFC
constexpr unsigned long long kGiB = 1ull << 30;

// How far past the expected output a test reads before it stops the program
// as failed: a couple of lines, so that a program writing without end fails
// at once.
constexpr std::size_t kOverCap = 64;
std::size_t cap_for(const std::string& expected) { return expected.size() + kOverCap; }

std::string prompt() { return "Ile liczb chcesz podac?" + target.line_end; }
std::string number_line() { return "podales nast. liczbe " + target.line_end; }
std::string failure() { return "Nie moglem przydzielic pamieci" + target.line_end; }

std::vector<std::string> command(std::vector<std::string> args = {}) {
    std::vector<std::string> argv = target.runner;
    argv.push_back(target.program);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

void expect_clean_exit(const Finished& done) {
    EXPECT_EQ(describe(done.status), "exit 0");
    EXPECT_EQ(done.err, "");
}

// cppcheck does not see the members read through gtest's GetParam().
struct InputCase {
    const char* name;
    // cppcheck-suppress unusedStructMember
    std::string input;
    // cppcheck-suppress unusedStructMember
    std::size_t lines;  // per-number lines when the block is obtained
};

const std::vector<InputCase> kInputs = {
    {"three_numbers", "3 1 2 3\n", 3},
    {"one_per_line", "3\n10\n-20\n30\n", 3},
    {"crlf_lines", "2\r\n5\r\n6\r\n", 2},
    {"white_space_first", "\n\n \t 2\n\n\t 7 \n\n 8", 2},
    {"no_final_line_end", "1 9", 1},
    {"signs", "+2 -0 +5", 2},
    {"one_number", "1\n42\n", 1},
    {"zero_count", "0\n1 2 3\n", 0},
    {"negative_count", "-4\n1 2\n", 0},
    {"lowest_count", "-2147483648\n", 0},
    {"empty_input", "", 0},
    {"only_white_space", " \n\t\r\n", 0},
    {"count_not_a_number", "dwa\n1 2\n", 0},
    {"sign_without_digits", "+\n1\n", 0},
    {"binary_count", std::string("\0\x01\xff\n3\n", 6), 0},
    {"ends_before_the_numbers", "4\n", 4},
    {"ends_early", "5 1 2\n", 5},
    {"malformed_number", "3\n1\nx\n3\n", 3},
    {"number_out_of_range", "2 99999999999 5\n", 2},
    {"count_with_trailing_letters", "2abc 1 2\n", 2},
};

class Reading : public ::testing::TestWithParam<InputCase> {};
class Refused : public ::testing::TestWithParam<InputCase> {};

auto case_name = [](const ::testing::TestParamInfo<InputCase>& test) { return test.param.name; };

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

TEST_P(Reading, WritesThePromptThenOneLinePerNumber) {
    REQUIRE_READS();
    const std::string expected = prompt() + repeat(number_line(), GetParam().lines);
    const Finished done =
        testing_support::run({command(), {}}, GetParam().input, kTimeout, cap_for(expected));
    EXPECT_EQ(done.out, expected);
    expect_clean_exit(done);
}

TEST_P(Refused, WritesThePromptThenTheFailureLine) {
    REQUIRE_REFUSED();
    const std::string expected = prompt() + failure();
    const Finished done = testing_support::run({command(), target.refused_limit}, GetParam().input,
                                               kTimeout, cap_for(expected));
    EXPECT_EQ(done.out, expected);
    expect_clean_exit(done);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Reading, ::testing::ValuesIn(kInputs), case_name);
INSTANTIATE_TEST_SUITE_P(Inputs, Refused, ::testing::ValuesIn(kInputs), case_name);

// Each line must reach the reader before the program waits for what follows
// it: every next input is sent only once the line before it has arrived.
TEST(ReadingSession, EachLineArrivesBeforeTheProgramWaits) {
    REQUIRE_READS();
    Child child({command(), {}});
    EXPECT_EQ(child.read_bytes(prompt().size(), kTimeout), prompt());
    child.send("3\n");
    for (const char* number : {"7\n", "-8\n", "9\n"}) {
        EXPECT_EQ(child.read_bytes(number_line().size(), kTimeout), number_line());
        EXPECT_FALSE(child.output_within(200ms)) << "wrote ahead of its input";
        child.send(number);
    }
    const Finished done = child.finish(kTimeout, kOverCap);
    EXPECT_EQ(done.out, "");
    expect_clean_exit(done);
}

TEST(ReadingSession, ReadsAHundredThousandNumbers) {
    REQUIRE_READS();
    constexpr std::size_t kCount = 100000;
    std::string input = std::to_string(kCount) + "\n";
    for (std::size_t i = 0; i < kCount; ++i) input += std::to_string(i * 7919 % 100003) + "\n";
    const std::string expected = prompt() + repeat(number_line(), kCount);
    const Finished done = testing_support::run({command(), {}}, input, kTimeout, cap_for(expected));
    EXPECT_TRUE(done.out == expected) << "got " << done.out.size() << " bytes";
    expect_clean_exit(done);
}

TEST(RefusedSession, TheFailureLineFollowsTheCountAtOnce) {
    REQUIRE_REFUSED();
    Child child({command(), target.refused_limit});
    EXPECT_EQ(child.read_bytes(prompt().size(), kTimeout), prompt());
    child.send("3\n");
    EXPECT_EQ(child.read_bytes(failure().size(), kTimeout), failure());
    const Finished done = child.finish(kTimeout, kOverCap);
    EXPECT_EQ(done.out, "");
    expect_clean_exit(done);
}

TEST(Arguments, ChangeNothing) {
    const std::string input = "2 5 6\n";
    // The longer of the two outputs this input can give.
    const std::size_t cap = cap_for(prompt() + number_line() + number_line());
    const Finished plain = testing_support::run({command(), target.refused_limit}, input, kTimeout, cap);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h", "--version"}, {"5", "1", "2"}, {""},
          {"/dev/null"}}) {
        const Finished done =
            testing_support::run({command(args), target.refused_limit}, input, kTimeout, cap);
        EXPECT_EQ(done.out, plain.out) << "with " << args.size() << " arguments";
        expect_clean_exit(done);
    }
}

// Broken or odd standard streams: the program must end by itself, with
// status 0 or by the broken pipe, never by a crash or a hang.
using testing_support::Stream;

Launch plumbed(const Stream& in, const Stream& out) {
    Launch launch;
    launch.argv = command();
    launch.in = in;
    launch.out = out;
    return launch;
}

TEST(Faults, OutputThatCannotBeWritten) {
    REQUIRE_READS();
    for (const Stream& out : {Stream{Stream::file, "/dev/full"}, Stream{Stream::closed, ""}}) {
        const Finished done = testing_support::run(plumbed({}, out), "3 1 2 3\n", kTimeout, kOverCap);
        EXPECT_EQ(done.out, "");
        expect_clean_exit(done);
    }
}

TEST(Faults, InputThatHoldsNoCount) {
    REQUIRE_READS();
    for (const Stream& in : {Stream{Stream::closed, ""}, Stream{Stream::file, "/dev/null"},
                             Stream{Stream::file, "/dev/zero"}}) {
        const Finished done = testing_support::run(plumbed(in, {}), "", kTimeout, cap_for(prompt()));
        EXPECT_EQ(done.out, prompt()) << "input from " << (in.path.empty() ? "closed" : in.path);
        expect_clean_exit(done);
    }
}

// A count of a million keeps the program writing far more than a pipe holds
// (22 MB), so it is still writing when a reader that leaves early breaks the
// pipe, which ends it. Where no SIGPIPE ends it (Windows), the program runs
// the rest of its loop on a failed stream, which the count keeps short.
TEST(Faults, ReaderLeavesEarlyDuringALongCount) {
    REQUIRE_READS();
    std::string numbers;
    for (int i = 0; i < 1000; ++i) numbers += "12345\n";
    struct Case {
        const char* name;
        std::string first, rest;  // sent before the reader leaves, and after
        bool close_input;         // the input ends after `first`
    };
    for (const Case& c : {Case{"reading goes on", "1000000\n" + numbers, numbers + numbers, false},
                          Case{"input ends", "1000000\n", "", true}}) {
        Child child({command(), {}});
        child.send(c.first);
        if (c.close_input) child.close_input();
        EXPECT_EQ(child.read_bytes(100, kTimeout).size(), 100u) << c.name;
        child.close_output();
        const Finished done = child.finish(kTimeout, kOverCap, c.rest);
        EXPECT_TRUE(describe(done.status) == "signal " + std::to_string(SIGPIPE) ||
                    describe(done.status) == "exit 0")
            << c.name << ": " << describe(done.status);
        EXPECT_EQ(done.err, "") << c.name;
    }
}

// The request must really reach the heap at its full size: refused when the
// address space is just under 4 GiB, granted when it is a little over.
TEST(AddressLimit, BracketsARequestOfFourBytesShortOfFourGibibytes) {
    REQUIRE_READS();
    REQUIRE_NATIVE();
    REQUIRE_PLAIN_HEAP();
    struct Case {
        unsigned long long limit;
        std::string expected;
    };
    for (const Case& c : {Case{1 * kGiB, prompt() + failure()},
                          Case{4 * kGiB - 4096, prompt() + failure()},
                          Case{4 * kGiB + kGiB / 4, prompt() + number_line() + number_line()}}) {
        const Finished done =
            testing_support::run({command(), c.limit}, "2 5 6\n", kTimeout, cap_for(c.expected));
        EXPECT_EQ(done.out, c.expected) << "limit " << c.limit;
        expect_clean_exit(done);
    }
}

// Only the pages of the block that hold numbers are ever touched, so a run
// with no numbers, or a few, peaks at the memory of a small C++ program. The
// peak also counts the test process the child was forked from, a few MiB.
TEST(Footprint, ShortRunsPeakFarBelowTheBlock) {
    REQUIRE_READS();
    REQUIRE_NATIVE();
    REQUIRE_PLAIN_HEAP();
    constexpr long kBoundKiB = 32L * 1024;
    struct Case {
        const char* name;
        std::string input;
        std::size_t lines;
    };
    for (const Case& c : {Case{"no input", "", 0}, Case{"three numbers", "3 1 2 3\n", 3}}) {
        const std::string expected = prompt() + repeat(number_line(), c.lines);
        const Finished done = testing_support::run({command(), {}}, c.input, kTimeout, cap_for(expected));
        EXPECT_EQ(done.out, expected) << c.name;
        expect_clean_exit(done);
        EXPECT_LT(done.peak_resident_kib, kBoundKiB) << c.name;
    }
}

// Reads one field of /proc/PID/status, such as "VmSize", in KiB.
std::optional<unsigned long long> status_kib(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1));
    return std::nullopt;
}

// Waits until the process sleeps, as it does blocked in a read; false when
// it has not by the deadline.
bool sleeps_by(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The state follows the command name, which is in parentheses.
        const std::size_t name_end = text.rfind(')');
        if (name_end != std::string::npos && name_end + 2 < text.size() && text[name_end + 2] == 'S')
            return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// The block is requested only once the count has been read: while the program
// waits at the prompt, nothing typed yet, its address space holds no block;
// once the count is given, it holds at least the block's size more.
TEST(Mapping, TheBlockIsMappedOnlyOnceTheCountIsRead) {
    REQUIRE_READS();
    REQUIRE_NATIVE();
    Child child({command(), {}});
    ASSERT_EQ(child.read_bytes(prompt().size(), kTimeout), prompt());
    ASSERT_TRUE(sleeps_by(child.pid(), Clock::now() + kTimeout)) << "never waited for the count";
    const auto waiting = status_kib(child.pid(), "VmSize");
    child.send("1\n");
    ASSERT_EQ(child.read_bytes(number_line().size(), kTimeout), number_line());
    const auto holding = status_kib(child.pid(), "VmSize");
    ASSERT_TRUE(waiting && holding);
    EXPECT_GE(*holding, *waiting + kBlockBytes / 1024)
        << "VmSize " << *waiting << " KiB at the prompt, " << *holding << " KiB after the count";
    const Finished done = child.finish(kTimeout, kOverCap, "5\n");
    EXPECT_EQ(done.out, "");
    expect_clean_exit(done);
}

// The request as the program makes it, seen by the heap_log library in front
// of the C library's malloc: one request of exactly the block's size, on the
// path where the heap grants it and on the one where it refuses it.
TEST(HeapRequest, IsExactlyFourBytesShortOfFourGibibytes) {
    REQUIRE(!target.heap_log_library.empty(), "needs --heap-log=LIBRARY and a dynamically linked program");
    REQUIRE_READS();
    REQUIRE_NATIVE();
    REQUIRE_PLAIN_HEAP();
    constexpr std::size_t kLogCap = 4096;
    struct Case {
        const char* name;
        std::optional<unsigned long long> limit;
        std::string out, logged;
    };
    const std::string size = std::to_string(kBlockBytes);
    for (const Case& c : {Case{"granted", {}, prompt() + number_line() + number_line(), size + " block\n"},
                          Case{"refused under 1 GiB", 1 * kGiB, prompt() + failure(), size + " null\n"}}) {
        char log[] = "/tmp/heap-log-XXXXXX";
        const int fd = ::mkstemp(log);
        ASSERT_GE(fd, 0);
        ::close(fd);
        Launch launch{command(), c.limit};
        launch.environment = {"LD_PRELOAD=" + target.heap_log_library, std::string("HEAP_LOG=") + log};
        const Finished done = testing_support::run(launch, "2 5 6\n", kTimeout, cap_for(c.out));
        std::ifstream file(log);
        std::string logged(kLogCap, '\0');
        file.read(logged.data(), static_cast<std::streamsize>(kLogCap));
        logged.resize(static_cast<std::size_t>(file.gcount()));
        ::unlink(log);
        EXPECT_EQ(done.out, c.out) << c.name;
        expect_clean_exit(done);
        EXPECT_EQ(logged, c.logged) << c.name;
    }
}

// One session as a person has it in a terminal: the terminal echoes what is
// typed and turns each line end into CR LF. Each stage reads no more than the
// session should have shown by then, and all of it shares one deadline.
TEST(Terminal, SessionReadsWhatIsTyped) {
    REQUIRE_READS();
    REQUIRE_NATIVE();
    int terminal = -1;
    const std::vector<std::string> argv = command();
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(argv[0].c_str(), argv[0].c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Whatever stops the test, the program is ended and the terminal closed.
    struct Session {  // NOLINT(cppcoreguidelines-special-member-functions): one guard, never copied or moved
        pid_t pid;
        int terminal;
        ~Session() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            ::close(terminal);
        }
    } session{pid, terminal};
    const auto deadline = Clock::now() + kTimeout;
    std::string screen;
    // Reads what the terminal shows until it has shown `size` bytes in all,
    // never more; returns early at the deadline or when the program has gone
    // (the terminal then reads EIO). With `size` already shown, reads one
    // byte more, which only the end of the session may give.
    auto read_to = [&](std::size_t size) {
        char buffer[4096];
        do {
            pollfd ready{terminal, POLLIN, 0};
            const int polled = ::poll(&ready, 1, testing_support::remaining_ms(deadline));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return;
            const std::size_t wanted = std::max<std::size_t>(size - std::min(size, screen.size()), 1);
            const ssize_t n = ::read(terminal, buffer, std::min(sizeof buffer, wanted));
            if (n <= 0) return;
            screen.append(buffer, static_cast<std::size_t>(n));
        } while (screen.size() < size);
    };
    const std::string shown_prompt = "Ile liczb chcesz podac?\r\n";
    const std::string shown_number = "podales nast. liczbe \r\n";
    std::string expected = shown_prompt;
    read_to(expected.size());
    ASSERT_EQ(screen, expected);
    for (const std::string typed : {"2", "  -15"}) {
        ASSERT_EQ(::write(terminal, (typed + "\n").data(), typed.size() + 1),
                  static_cast<ssize_t>(typed.size() + 1));
        expected.append(typed).append("\r\n").append(shown_number);
        read_to(expected.size());
        ASSERT_EQ(screen, expected);
    }
    ASSERT_EQ(::write(terminal, "40\n", 3), 3);
    expected += "40\r\n";
    read_to(expected.size());
    ASSERT_EQ(screen, expected);
    read_to(expected.size());
    ASSERT_EQ(screen, expected) << "wrote after its last line";
    ASSERT_LT(Clock::now(), deadline) << "the session did not end";
    const std::optional<int> status = testing_support::reap_by(pid, deadline);
    ASSERT_TRUE(status) << "the program did not exit";
    session.pid = -1;
    EXPECT_EQ(describe(*status), "exit 0");
}

// A program that must be static asks for no interpreter: none of the program
// headers of its ELF file, of either width and byte order, is PT_INTERP, the
// one that names the dynamic loader.
TEST(Linking, TheProgramIsStatic) {
    REQUIRE(target.must_be_static, "needs --static, for a platform whose program must be static");
    constexpr unsigned long long kInterpreter = 3;  // PT_INTERP
    std::ifstream file(target.program, std::ios::binary);
    const std::string elf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(elf.size(), 64u) << target.program;
    ASSERT_EQ(elf.substr(0, 4), "\x7f" "ELF") << target.program << " is not an ELF file";
    const bool wide = elf[4] == 2;
    const bool big_endian = elf[5] == 2;
    auto field = [&](std::size_t offset, std::size_t size) {
        unsigned long long value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(elf.at(offset + (big_endian ? i : size - 1 - i)));
            value = value << 8 | byte;
        }
        return value;
    };
    const unsigned long long table = wide ? field(32, 8) : field(28, 4);
    const unsigned long long entry_size = field(wide ? 54 : 42, 2);
    const unsigned long long entries = field(wide ? 56 : 44, 2);
    ASSERT_GT(entries, 0u) << "no program headers";
    for (unsigned long long i = 0; i < entries; ++i)
        EXPECT_NE(field(static_cast<std::size_t>(table + i * entry_size), 4), kInterpreter)
            << target.program << " is linked dynamically: it names an interpreter";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string name = arg.substr(0, arg.find('='));
        if (name != "--runner" && std::find(given.begin(), given.end(), name) != given.end()) {
            std::cerr << "option given twice: " << name << "\n";
            return 2;
        }
        given.push_back(name);
        auto value = [&](const std::string& option) -> std::optional<std::string> {
            if (arg.rfind(option + "=", 0) != 0) return std::nullopt;
            return arg.substr(option.size() + 1);
        };
        if (auto v = value("--program")) target.program = *v;
        else if (auto x = value("--expect"); x && (*x == "reads" || *x == "refused")) target.reads = *x == "reads";
        else if (auto r = value("--runner")) target.runner.push_back(*r);
        else if (auto e = value("--line-end"); e && (*e == "lf" || *e == "crlf"))
            target.line_end = *e == "crlf" ? "\r\n" : "\n";
        else if (auto l = value("--address-limit")) target.refused_limit = std::stoull(*l);
        else if (arg == "--static") target.must_be_static = true;
        else if (arg == "--sanitized") target.sanitized = true;
        else if (auto h = value("--heap-log")) target.heap_log_library = *h;
        else {
            std::cerr << "unknown option: " << arg << "\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
