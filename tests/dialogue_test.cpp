// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The dialogue driven in process: string streams for the console and a small
// injected block, followed by guard elements, for the storage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ios>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "dialogue.hpp"

namespace {

const std::string kPrompt = "Ile liczb chcesz podac?\n";
const std::string kNumber = "podales nast. liczbe \n";
const std::string kFailure = "Nie moglem przydzielic pamieci\n";

constexpr std::int32_t kUntouched = 0x5A5A5A5A;
constexpr std::size_t kCapacity = 4;
constexpr std::size_t kGuards = 4;

// One fake heap for the whole file: the storage callbacks are plain function
// pointers, as the real ones are.
struct FakeHeap {
    std::array<std::int32_t, kCapacity + kGuards> cells{};
    bool refuse = false;
    std::vector<std::size_t> requests;
    std::vector<void*> releases;
    void* handed_out = nullptr;
    // The dialogue's input, when a test watches it: how far it had been read
    // at each request.
    std::istream* input = nullptr;
    std::vector<std::streamoff> read_at_request;
};
FakeHeap heap;

void reset_heap() {
    heap = FakeHeap{};
    heap.cells.fill(kUntouched);
}

void* fake_request(std::size_t bytes) {
    heap.requests.push_back(bytes);
    if (heap.input != nullptr)
        heap.read_at_request.push_back(
            heap.input->rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
    heap.handed_out = heap.refuse ? nullptr : heap.cells.data();
    return heap.handed_out;
}

void fake_release(void* block) { heap.releases.push_back(block); }

constexpr std::size_t kSmallBlockBytes = kCapacity * sizeof(std::int32_t);

void run_with_small_block(std::istream& in, std::ostream& out) {
    number_entry::run_dialogue(in, out, kSmallBlockBytes, fake_request, fake_release);
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

// The longest output a correct dialogue gives here, the prompt and a line for
// each element of the block, and a line more: any output past it fails.
const std::size_t kOutputCap = kPrompt.size() + (kCapacity + 1) * kNumber.size();

// Keeps what is written, up to kOutputCap bytes; past that it refuses, and
// the stream, made to throw on a refusal, ends the dialogue. With
// `mark_flushes`, every flush is noted as "<flush>" in `log`.
class CappedOutput : public std::streambuf {
public:
    explicit CappedOutput(bool mark_flushes = false) : mark_flushes_(mark_flushes) {}
    std::string log;

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char byte = traits_type::to_char_type(ch);
        return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::size_t room = kOutputCap - written_;
        const std::size_t taken = std::min(room, static_cast<std::size_t>(n));
        log.append(s, taken);
        written_ += taken;
        return static_cast<std::streamsize>(taken);
    }
    int sync() override {
        if (mark_flushes_) log += "<flush>";
        return 0;
    }

private:
    bool mark_flushes_;
    std::size_t written_ = 0;
};

// An output stream over a CappedOutput that throws once the cap is reached.
class CappedStream : public std::ostream {
public:
    explicit CappedStream(CappedOutput& sink) : std::ostream(&sink) { exceptions(std::ios_base::badbit); }
};

// Runs the dialogue on the small block with `out` as its output; a failure
// when the output passed its cap.
void run_capped(std::istream& in, CappedOutput& out) {
    CappedStream stream(out);
    try {
        run_with_small_block(in, stream);
    } catch (const std::ios_base::failure&) {
        ADD_FAILURE() << "the output passed " << kOutputCap << " bytes: " << out.log;
    }
}

class Dialogue : public ::testing::Test {
protected:
    void SetUp() override { reset_heap(); }

    std::string run(std::istream& in) {
        CappedOutput out;
        run_capped(in, out);
        return out.log;
    }

    std::string run(const std::string& input) {
        std::istringstream in(input);
        return run(in);
    }

    void expect_released_once() {
        ASSERT_EQ(heap.requests.size(), 1u);
        EXPECT_EQ(heap.requests[0], kSmallBlockBytes);
        ASSERT_EQ(heap.releases.size(), 1u);
        EXPECT_EQ(heap.releases[0], heap.handed_out);
    }

    void expect_guards_untouched() {
        for (std::size_t i = kCapacity; i < heap.cells.size(); ++i)
            EXPECT_EQ(heap.cells[i], kUntouched) << "guard element " << i;
    }
};

struct ReadingCase {
    const char* name;
    std::string input;
    std::size_t lines;                  // per-number lines written
    std::vector<std::int32_t> stored;   // the block's first elements afterwards
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class ReadingPath : public Dialogue, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingPath, WritesOneLinePerIterationAndStoresTheNumbers) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(run(c.input), kPrompt + repeat(kNumber, c.lines));
    for (std::size_t i = 0; i < c.stored.size(); ++i)
        EXPECT_EQ(heap.cells[i], c.stored[i]) << "element " << i;
    for (std::size_t i = c.stored.size(); i < heap.cells.size(); ++i)
        EXPECT_EQ(heap.cells[i], kUntouched) << "element " << i;
    ASSERT_NO_FATAL_FAILURE(expect_released_once());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadingPath,
    ::testing::Values(
        ReadingCase{"three_numbers", "3 1 2 3", 3, {1, 2, 3}},
        ReadingCase{"one_per_line", "3\n10\n-20\n30\n", 3, {10, -20, 30}},
        ReadingCase{"white_space_everywhere", " \t\n 2 \n\n\t+7\r\n  -8 ", 2, {7, -8}},
        ReadingCase{"zero_count", "0 5 6", 0, {}},
        ReadingCase{"negative_count", "-3 5 6", 0, {}},
        ReadingCase{"lowest_count", "-2147483648 1", 0, {}},
        ReadingCase{"empty_input", "", 0, {}},
        ReadingCase{"only_white_space", " \n\t ", 0, {}},
        ReadingCase{"count_not_a_number", "abc 1 2", 0, {}},
        ReadingCase{"sign_without_digits", "- 1 2", 0, {}},
        // A count above the range reads as the largest int32, then the
        // stream has failed: every iteration up to the capacity still runs.
        ReadingCase{"count_out_of_range", "99999999999 1 2", kCapacity, {}},
        ReadingCase{"ends_before_the_numbers", "3", 3, {}},
        ReadingCase{"ends_early", "3 41", 3, {41}},
        // A malformed number stores 0 and fails the stream; nothing more is read.
        ReadingCase{"malformed_number", "3 1 x 3", 3, {1, 0}},
        ReadingCase{"number_out_of_range", "3 1 2147483648 3", 3, {1, 2147483647}},
        ReadingCase{"number_below_range", "2 -2147483649 5", 2, {-2147483647 - 1}},
        ReadingCase{"range_limits", "2 2147483647 -2147483648", 2,
                    {2147483647, -2147483647 - 1}},
        ReadingCase{"digits_then_letters", "2 12ab 5", 2, {12, 0}},
        ReadingCase{"binary_bytes", std::string("2 \0\xff 7", 6), 2, {0}},
        ReadingCase{"exactly_the_capacity", "4 1 2 3 4", kCapacity, {1, 2, 3, 4}},
        ReadingCase{"above_the_capacity", "9 1 2 3 4 5 6 7 8 9", kCapacity, {1, 2, 3, 4}},
        ReadingCase{"largest_count", "2147483647 1 2", kCapacity, {1, 2}}),
    [](const ::testing::TestParamInfo<ReadingCase>& test) { return test.param.name; });

TEST_F(Dialogue, StopsAtTheCapacityAndLeavesTheRestUnread) {
    std::istringstream in("6 1 2 3 4 5 6");
    EXPECT_EQ(run(in), kPrompt + repeat(kNumber, kCapacity));
    EXPECT_EQ(heap.cells[kCapacity - 1], 4);
    expect_guards_untouched();
    std::int32_t next = 0;
    EXPECT_TRUE(in >> next);
    EXPECT_EQ(next, 5);
}

TEST_F(Dialogue, RefusedBlockWritesTheFailureLineAndReadsNoNumber) {
    heap.refuse = true;
    std::istringstream in("3 11 22 33");
    EXPECT_EQ(run(in), kPrompt + kFailure);
    std::int32_t next = 0;
    EXPECT_TRUE(in >> next);
    EXPECT_EQ(next, 11);
    ASSERT_NO_FATAL_FAILURE(expect_released_once());
    EXPECT_EQ(heap.releases[0], nullptr);
    for (std::int32_t cell : heap.cells) EXPECT_EQ(cell, kUntouched);
}

TEST_F(Dialogue, RefusedBlockWritesTheFailureLineWhateverTheCount) {
    heap.refuse = true;
    for (const char* input : {"", "0", "-1", "abc", "2147483647", "1 2"}) {
        EXPECT_EQ(run(input), kPrompt + kFailure) << "input: " << input;
    }
}

TEST_F(Dialogue, FlushesEachLineRightAfterItsLineEnd) {
    CappedOutput sink(true);
    std::istringstream in("2 5 6");
    run_capped(in, sink);
    EXPECT_EQ(sink.log,
              "Ile liczb chcesz podac?\n<flush>"
              "podales nast. liczbe \n<flush>"
              "podales nast. liczbe \n<flush>");

    heap.refuse = true;
    CappedOutput refused_sink(true);
    std::istringstream refused_in("2 5 6");
    run_capped(refused_in, refused_sink);
    EXPECT_EQ(refused_sink.log, "Ile liczb chcesz podac?\n<flush>Nie moglem przydzielic pamieci\n<flush>");
}

// The count is read before the block is requested: at the request, the input
// has been read up to the count's last character and no further.
TEST_F(Dialogue, RequestsTheBlockOnlyOnceTheCountIsRead) {
    struct Case {
        std::string input, read;  // the input, and what of it precedes the request
    };
    for (const bool refuse : {false, true}) {
        for (const Case& c : {Case{"3 1 2 3", "3"}, Case{" \n\t-12 5", " \n\t-12"},
                              Case{"99999999999 1 2", "99999999999"}, Case{"0", "0"}}) {
            reset_heap();
            heap.refuse = refuse;
            std::istringstream in(c.input);
            heap.input = &in;
            run(in);
            ASSERT_EQ(heap.read_at_request.size(), 1u) << c.input;
            EXPECT_EQ(c.input.substr(0, static_cast<std::size_t>(heap.read_at_request[0])), c.read)
                << (refuse ? "refused, input " : "input ") << c.input;
        }
    }
}

TEST_F(Dialogue, WritesEachLineBeforeReadingWhatFollowsIt) {
    // Notes, for each input byte, the output written when that byte was
    // first asked for.
    class WatchingInput : public std::streambuf {
    public:
        explicit WatchingInput(const CappedOutput& out) : out_(out) {}
        std::vector<std::pair<char, std::string>> seen;

    protected:
        int_type underflow() override {
            if (next_ >= input_.size()) return traits_type::eof();
            current_ = input_[next_++];
            seen.emplace_back(current_, out_.log);
            setg(&current_, &current_, &current_ + 1);
            return traits_type::to_int_type(current_);
        }

    private:
        const CappedOutput& out_;
        std::string input_ = "2 7 8";
        std::size_t next_ = 0;
        char current_ = 0;
    };

    CappedOutput out;
    WatchingInput source(out);
    std::istream in(&source);
    run_capped(in, out);
    std::string seen_at_digits;
    for (const auto& [byte, output] : source.seen)
        if (byte != ' ') seen_at_digits += byte + std::string(":") + output + "|";
    EXPECT_EQ(seen_at_digits, "2:" + kPrompt + "|7:" + kPrompt + kNumber + "|8:" + kPrompt +
                                  kNumber + kNumber + "|");
}

TEST(HeapStorage, ServesAZeroByteRequestAndReleasesNull) {
    void* small = number_entry::request_from_heap(0);
    EXPECT_NE(small, nullptr);
    number_entry::release_to_heap(small);
    number_entry::release_to_heap(nullptr);
}

}  // namespace
