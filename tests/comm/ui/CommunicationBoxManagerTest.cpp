/*
 * Checks CommunicationBoxManager in two ways. The static Render turns a byte run into hex or ASCII
 * text. A live box, built inside a frame of its own, is then appended to, switched in format and
 * cleared, and each time its shown value is compared with Render over its m_buffer and m_count.
 * Its buffer is held under BOX_KEEP_SIZE by dropping the oldest BOX_DROP_SIZE bytes at a time.
 */
#include "../../app/GuiTestSupport.h"

#include "comm/ui/CommunicationBoxManager.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace
{
// Takes the vector by value so callers can pass a brace list; only its pointer and size reach
// Render.
std::wstring Render(std::vector<unsigned char> bytes, int format)
{
    return CommunicationBoxManager::Render(bytes.data(), bytes.size(), format);
}

// A box in a plain window of its own.
class CommunicationBox : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, wxT("box"));
        // No delete follows for the box or the frame; TearDown only destroys the frame.
        m_box = new CommunicationBoxManager;
        ASSERT_TRUE(m_box->Create(m_window, 1171));
        m_window->Show();
    }
    void TearDown() override
    {
        m_window->Destroy();
        // Destroy in wx only schedules the deletion, so Settle follows to let it happen before the
        // next test builds its frame.
        Settle();
    }

    wxFrame* m_window = nullptr;
    CommunicationBoxManager* m_box = nullptr;
};
} // namespace

TEST(CommunicationBoxRender, HexEndsALineAfterCrOrLfAndKeepsAPairOnOneLine)
{
    // Each byte is two upper-case hex digits and a comma, and a line break follows a CR or LF.
    // When the next byte is the other half of the pair, both stay on one line first, so in 0A 0D
    // 0A the first two share a line and the last stands alone.
    EXPECT_EQ(Render({0x41, 0x0D, 0x0A, 0x42}, DISPLAY_HEX), L"41,0D,0A,\n42,");
    EXPECT_EQ(Render({0x0D, 0x0D, 0x0A}, DISPLAY_HEX), L"0D,\n0D,0A,\n");
    EXPECT_EQ(Render({0x0A, 0x0D, 0x0A}, DISPLAY_HEX), L"0A,0D,\n0A,\n");
    EXPECT_EQ(Render({0x00, 0xFF}, DISPLAY_HEX), L"00,FF,");
}

TEST(CommunicationBoxRender, TextLeavesOutNulBytesButShowsWhatFollowsThem)
{
    EXPECT_EQ(Render({0x48, 0x49, 0x00, 0x4A}, DISPLAY_ASCII), L"HIJ");
    // Bytes above 0x7F map as in Windows-1252, where 0x80 is the euro sign and 0xE4 is a-umlaut.
    EXPECT_EQ(Render({0x80, 0xE4}, DISPLAY_ASCII), L"\u20AC\u00E4");
}

TEST_F(CommunicationBox, AppendingKeepsAtMostTheLimitAndDropsTheOldestBytesInBlocks)
{
    std::vector<unsigned char> chunk(4000);
    std::size_t total = 0;
    bool dropped = false;
    for (int n = 0; n < 15; ++n)
    {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<unsigned char>('A' + (total + i) / 4000 % 26);
        m_box->AppendBytes(static_cast<int>(chunk.size()), chunk.data());
        total += chunk.size();
        ASSERT_LE(m_box->m_count, CommunicationBoxManager::BOX_KEEP_SIZE);
        if (total > CommunicationBoxManager::BOX_KEEP_SIZE && !dropped)
        {
            dropped = true;
            // The first append past the limit dropped exactly the oldest 4096 bytes.
            EXPECT_EQ(m_box->m_count, total - CommunicationBoxManager::BOX_DROP_SIZE);
            // Dropping 4096 bytes removes all 4000 'A's and the first 96 'B's, so the kept buffer
            // starts with a 'B'.
            EXPECT_EQ(m_box->m_buffer[0], static_cast<unsigned char>('B'));
        }
    }
    EXPECT_TRUE(dropped);
    // After the trimming, the shown text is exactly Render over what is kept.
    EXPECT_EQ(m_box->GetValue().ToStdWstring(), CommunicationBoxManager::Render(m_box->m_buffer.data(), m_box->m_count,
                                                                              DISPLAY_ASCII));
}

TEST_F(CommunicationBox, ShowsExactlyTheRenderingAcrossAppendsFormatChangesAndClear)
{
    const unsigned char first[] = {'O', 'K', 0x0D};
    const unsigned char second[] = {0x0A, 'G', 0x00, 'O'};
    m_box->AppendBytes(3, first);
    m_box->AppendBytes(4, second);
    EXPECT_EQ(m_box->GetValue(), wxT("OK\r\nGO"));

    // A pair split over two appends still ends one line in hex.
    m_box->m_displayFormat = DISPLAY_HEX;
    // An empty append adds nothing but redraws in the new format, and the CR of the first append
    // pairs with the LF of the second.
    m_box->AppendBytes(0, nullptr);
    EXPECT_EQ(m_box->GetValue(), wxT("4F,4B,0D,0A,\n47,00,4F,"));

    m_box->Clear();
    EXPECT_EQ(m_box->GetValue(), wxString());
    EXPECT_EQ(m_box->m_count, 0u);
    m_box->AppendBytes(1, second);
    // After Clear, a lone LF still ends its line.
    EXPECT_EQ(m_box->GetValue(), wxT("0A,\n"));
}
