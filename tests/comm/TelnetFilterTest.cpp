#include "comm/TelnetFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

struct CTelnetCase
{
    const char* name;
    Bytes chunk;
    Bytes data;
    Bytes answers;
    bool ready;
    bool offered = false; // our WILL 3 went out before the chunk
};

class TelnetFilter : public testing::TestWithParam<CTelnetCase>
{
};

TEST_P(TelnetFilter, RemovesCommandsAndAnswersOffers)
{
    const CTelnetCase& row = GetParam();
    Bytes output(row.chunk.size());
    const CTelnetFilterResult result =
        FilterTelnetChunk(row.chunk.data(), static_cast<int>(row.chunk.size()), output.data(), row.offered);
    output.resize(static_cast<std::size_t>(result.m_length));
    EXPECT_EQ(output, row.data);
    EXPECT_EQ(result.m_answers, row.answers);
    EXPECT_EQ(result.m_bTelnetReady, row.ready);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, TelnetFilter,
    testing::Values(
        // WILL SUPPRESS-GO-AHEAD: DO and WILL it back; the negotiation is ready.
        CTelnetCase{"WillSuppressGoAhead", {0xFF, 0xFB, 0x03}, {}, {0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03}, true},
        // Any other WILL is accepted with DO.
        CTelnetCase{"WillEchoThenData", {0xFF, 0xFB, 0x01, 0x41, 0x42}, {0x41, 0x42}, {0xFF, 0xFD, 0x01}, false},
        // DO is refused with WONT.
        CTelnetCase{"DoTerminalType", {0xFF, 0xFD, 0x18, 0x0D, 0x0A}, {0x0D, 0x0A}, {0xFF, 0xFC, 0x18}, false},
        // WONT and DONT are removed without an answer.
        CTelnetCase{"WontAndDont", {0x41, 0xFF, 0xFC, 0x01, 0xFF, 0xFE, 0x03, 0x42}, {0x41, 0x42}, {}, false},
        // NUL bytes after data go.
        CTelnetCase{"NulBetweenData", {0x41, 0x00, 0x42}, {0x41, 0x42}, {}, false},
        // A doubled IAC stays doubled.
        CTelnetCase{"DoubledIac", {0xFF, 0xFF, 0x41}, {0xFF, 0xFF, 0x41}, {}, false},
        // IAC followed by something other than an option verb stays as data.
        CTelnetCase{"IacWithOtherVerb", {0xFF, 0xF1, 0x41}, {0xFF, 0xF1, 0x41}, {}, false},
        // A command cut at the end of the chunk stays in the data.
        CTelnetCase{"CommandCutAtTheEnd", {0x41, 0xFF, 0xFB}, {0x41, 0xFF, 0xFB}, {}, false},
        // The opening of GNU telnetd, then its later offers in one chunk.
        CTelnetCase{"SeveralOffers",
                    {0xFF, 0xFD, 0x18, 0xFF, 0xFB, 0x25, 0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x01},
                    {},
                    {0xFF, 0xFC, 0x18, 0xFF, 0xFD, 0x25, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03, 0xFF, 0xFC, 0x01},
                    true},
        // DO 3 accepts our WILL 3, in the same chunk or a later one: no answer.
        CTelnetCase{"DoSuppressGoAheadAcceptsOurOffer",
                    {0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFD, 0x01},
                    {},
                    {0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03, 0xFF, 0xFC, 0x01},
                    true},
        CTelnetCase{"DoSuppressGoAheadInALaterChunk", {0xFF, 0xFD, 0x03, 0x41}, {0x41}, {}, false, true},
        // Before our offer, DO 3 is refused like any other DO.
        CTelnetCase{"DoSuppressGoAheadBeforeOurOffer",
                    {0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03},
                    {},
                    {0xFF, 0xFC, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03},
                    true}),
    [](const testing::TestParamInfo<CTelnetCase>& info) { return std::string(info.param.name); });
} // namespace
