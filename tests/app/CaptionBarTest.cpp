#include "GuiTestSupport.h"

#include "app/CaptionBar.h"

TEST(CaptionBar, TextReadsOnTheBandWhateverTheTheme)
{
    EXPECT_NEAR(CCaptionBar::Contrast(*wxBLACK, *wxWHITE), 21.0, 1e-9);
    EXPECT_NEAR(CCaptionBar::Contrast(*wxWHITE, *wxWHITE), 1.0, 1e-9);

    // The bar above the function list paints with this system's colours.
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(CCaptionBar::Contrast(frame->m_wndCaption.BandColour(), frame->m_wndCaption.TextColour()), 4.5);
    CloseMainFrame(frame);

    // Shadow and window colours of some themes. Taken as they are, white on
    // the light theme's shadow reads 1.7 : 1.
    const struct
    {
        const char* theme;
        wxColour shadow;
        wxColour text;
    } themes[] = {
        {"light", wxColour(0xCD, 0xC7, 0xC2), *wxWHITE},
        {"classic", wxColour(0xA0, 0xA0, 0xA0), *wxWHITE},
        {"dark", wxColour(0x1B, 0x1B, 0x1B), wxColour(0x2D, 0x2D, 0x2D)},
        {"high contrast", *wxBLACK, *wxWHITE},
        {"grey text", wxColour(0x80, 0x80, 0x80), wxColour(0x77, 0x77, 0x77)},
    };
    EXPECT_LT(CCaptionBar::Contrast(themes[0].shadow, themes[0].text), 2.0);
    for (const auto& theme : themes)
        EXPECT_GE(CCaptionBar::Contrast(CCaptionBar::ReadableBand(theme.shadow, theme.text), theme.text), 4.5)
            << theme.theme;
}
