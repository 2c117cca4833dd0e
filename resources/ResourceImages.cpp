/*
 * Draws every application image in code instead of loading image files. Each resource id maps to a
 * strip of drawing functions. A bitmap is made by running one drawer on a CPainter of the strip's
 * pixel size. Drawers compose shapes, which are predicates over a 32-unit design square, and fill
 * them with Fill. Fill antialiases by supersampling and blends over what is already painted, so
 * the order of Fill calls decides what lies on top. The public functions at the end look up a
 * strip and paint the image afresh on every call.
 */
#include "resources/ResourceImages.h"

#include "resources/ResourceIds.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// An 8-bit colour; the painter divides each channel by 255 to work in the range 0 to 1.
struct CColour
{
    unsigned char r, g, b;
};

const CColour kInk{50, 60, 80};
const CColour kPaper{250, 250, 252};
const CColour kBlue{45, 110, 200};
const CColour kLightBlue{130, 180, 235};
const CColour kGreen{40, 160, 70};
const CColour kRed{205, 45, 45};
const CColour kYellow{240, 190, 60};
const CColour kDarkYellow{190, 140, 30};
const CColour kGrey{150, 155, 165};
const CColour kSilver{215, 218, 225};

// Points are in a 32-unit design square; the painter scales them to the image size
// and samples every pixel 4 x 4 times for smooth edges.
using Shape = std::function<bool(double x, double y)>;

// Holds one square image as doubles, four per pixel (red, green, blue, alpha), row by row. Colour
// is stored unpremultiplied, and every pixel starts fully transparent.
class CPainter
{
public:
    explicit CPainter(int size) : m_size(size), m_rgba(static_cast<std::size_t>(size * size) * 4, 0.0) {}

    void Fill(const Shape& shape, CColour c)
    {
        const int ss = 4;
        // Converts pixels to design units. At size 16 each pixel spans 2 units, so the first
        // sample of pixel 3 lies at (3 + 0.125) * 2 = 6.25.
        const double unit = 32.0 / m_size;
        for (int py = 0; py < m_size; ++py)
            for (int px = 0; px < m_size; ++px)
            {
                int hits = 0;
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx)
                        if (shape((px + (sx + 0.5) / ss) * unit, (py + (sy + 0.5) / ss) * unit))
                            ++hits;
                // Pixels the shape misses keep their colour and alpha untouched.
                if (hits == 0)
                    continue;
                // Coverage is the share of the 16 samples inside the shape; for example, 12 hits
                // give 0.75.
                const double a = static_cast<double>(hits) / (ss * ss);
                double* p = &m_rgba[static_cast<std::size_t>(py * m_size + px) * 4];
                // Source-over blending. outA cannot be zero here because a > 0. Painting at a =
                // 0.5 over an opaque pixel gives outA = 1 and each channel halfway between old and
                // new.
                const double outA = a + p[3] * (1 - a);
                const double src[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
                for (int k = 0; k < 3; ++k)
                    p[k] = (src[k] * a + p[k] * p[3] * (1 - a)) / outA;
                p[3] = outA;
            }
    }

    wxImage ToImage() const
    {
        wxImage image(m_size, m_size);
        // Without an alpha channel SetAlpha has nothing to write to. Pixels no shape touched keep
        // alpha 0 and stay transparent.
        image.InitAlpha();
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x)
            {
                const double* p = &m_rgba[static_cast<std::size_t>(y * m_size + x) * 4];
                image.SetRGB(x, y, Byte(p[0]), Byte(p[1]), Byte(p[2]));
                image.SetAlpha(x, y, Byte(p[3]));
            }
        return image;
    }

private:
    static unsigned char Byte(double v)
    {
        // The clamp catches rounding drift outside 0 to 1. lround maps 0.5 to 127.5, which rounds
        // to 128.
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }

    int m_size;
    std::vector<double> m_rgba;
};

Shape Rect(double x0, double y0, double x1, double y1)
{
    // The edges are half-open, so two rectangles that meet do not both claim the samples on their
    // shared edge.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundRect(double x0, double y0, double x1, double y1, double r)
{
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // The point is clamped into the rectangle shrunk by r. Inside that core the distance is
        // zero; near a corner it is the distance to the corner circle's centre. With RoundRect(0,
        // 0, 10, 10, 2), point (0.5, 0.5) clamps to (2, 2); its squared distance is 4.5, above 4,
        // so it is outside.
        const double cx = std::clamp(x, x0 + r, x1 - r);
        const double cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Shape Circle(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Line(double x0, double y0, double x1, double y1, double width)
{
    return [=](double x, double y) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double len2 = dx * dx + dy * dy;
        // t is the point's projection onto the segment, clamped to the ends, which gives the
        // stroke round caps. A zero-length segment becomes a dot whose diameter is the width.
        double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = x0 + t * dx - x;
        const double ey = y0 + t * dy - y;
        // Compares against the square of half the width, so width is the full stroke thickness.
        return ex * ex + ey * ey <= width * width / 4;
    };
}

Shape Polygon(std::vector<std::pair<double, double>> pts)
{
    return [pts = std::move(pts)](double x, double y) {
        bool inside = false;
        // Even-odd ray casting: each edge that crosses the horizontal through y to the right of x
        // flips inside. j starts at the last vertex, so the outline closes itself. The crossing
        // test also skips horizontal edges, so the division never sees a zero height.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        {
            const auto& a = pts[i];
            const auto& b = pts[j];
            if ((a.second > y) != (b.second > y) &&
                x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
                inside = !inside;
        }
        return inside;
    };
}

// A ring between radii r0 and r1 from angle a0 to a1 (degrees, counter-clockwise, 0 = east).
Shape Arc(double cx, double cy, double r0, double r1, double a0, double a1)
{
    return [=](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 < r0 * r0 || d2 > r1 * r1)
            return false;
        // The y difference is taken as cy - y because image y grows downward; 90 degrees is
        // therefore straight up.
        double a = std::atan2(cy - y, x - cx) * 180 / M_PI;
        if (a < 0)
            a += 360;
        // When a0 > a1 the range wraps through east. ProgramIcon's 300 to 60 covers the 120
        // degrees around 0.
        return a0 <= a1 ? (a >= a0 && a <= a1) : (a >= a0 || a <= a1);
    };
}

Shape Union(Shape a, Shape b)
{
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

// A shape drawn with a dark outline of the given width.
void Outlined(CPainter& p, const Shape& outer, const Shape& inner, CColour fill, CColour ink = kInk)
{
    // The inner shape is painted over the outer one, leaving only the outer shape's rim in ink.
    // The outline width is the gap the caller leaves between the two shapes.
    p.Fill(outer, ink);
    p.Fill(inner, fill);
}

void Page(CPainter& p, double x0, double y0, double x1, double y1)
{
    // The folded corner is 30% of the page width, so a 16-unit page as in TwoPages gets a fold of
    // 4.8.
    const double fold = (x1 - x0) * 0.3;
    Outlined(p, Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}),
             Polygon({{x0 + 1.5, y0 + 1.5}, {x1 - fold - 0.6, y0 + 1.5}, {x1 - 1.5, y0 + fold + 0.6},
                      {x1 - 1.5, y1 - 1.5}, {x0 + 1.5, y1 - 1.5}}),
             kPaper);
    // Painted last so the silver triangle covers the cut corner of the outline.
    p.Fill(Polygon({{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}), kSilver);
}

void Plus(CPainter& p, double cx, double cy, double r, CColour c)
{
    // A paper disc slightly larger than the plus goes down first, so the plus stands clear of
    // whatever is beneath it.
    p.Fill(Circle(cx, cy, r + 1.2), kPaper);
    p.Fill(Union(Line(cx - r, cy, cx + r, cy, r * 0.7), Line(cx, cy - r, cx, cy + r, r * 0.7)), c);
}

void Folder(CPainter& p, double x0, double y0, double x1, double y1)
{
    // The tab is drawn first and the body starts 4 units lower. The body's top therefore covers
    // the tab's lower part, which ends at y0 + 6.
    Outlined(p, RoundRect(x0, y0, x0 + (x1 - x0) * 0.45, y0 + 6, 1.5),
             RoundRect(x0 + 1.5, y0 + 1.5, x0 + (x1 - x0) * 0.45 - 1.5, y0 + 6, 1), kDarkYellow);
    Outlined(p, RoundRect(x0, y0 + 4, x1, y1, 1.5), RoundRect(x0 + 1.5, y0 + 5.5, x1 - 1.5, y1 - 1.5, 1),
             kYellow);
}

void Floppy(CPainter& p, double x0, double y0, double x1, double y1)
{
    Outlined(p, RoundRect(x0, y0, x1, y1, 2), RoundRect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, 1), kBlue);
    const double w = x1 - x0;
    p.Fill(Rect(x0 + w * 0.22, y0 + 1.5, x1 - w * 0.22, y0 + (y1 - y0) * 0.38), kSilver);
    p.Fill(Rect(x0 + w * 0.55, y0 + 3, x0 + w * 0.68, y0 + (y1 - y0) * 0.32), kInk);
    p.Fill(Rect(x0 + w * 0.18, y0 + (y1 - y0) * 0.56, x1 - w * 0.18, y1 - 1.5), kPaper);
}

void Arrow(CPainter& p, double x0, double y0, double x1, double y1, double width, CColour c)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The head is 2.2 widths long. The shaft stops 0.8 of a head short of the tip, so its round
    // cap hides under the head. With width 5 the head is 11 and the shaft ends 8.8 before the tip.
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len;
    const double uy = dy / len;
    const double head = width * 2.2;
    p.Fill(Line(x0, y0, x1 - ux * head * 0.8, y1 - uy * head * 0.8, width), c);
    // The base corners sit one head length behind the tip, each pushed sideways by 0.8 head along
    // the perpendicular (-uy, ux).
    p.Fill(Polygon({{x1, y1},
                    {x1 - ux * head - uy * head * 0.8, y1 - uy * head + ux * head * 0.8},
                    {x1 - ux * head + uy * head * 0.8, y1 - uy * head - ux * head * 0.8}}),
           c);
}

// A curved arrow for Undo (to the left) and Redo (to the right).
void CurvedArrow(CPainter& p, bool left)
{
    const double cx = 16;
    const double cy = 19;
    if (left)
    {
        // The ring runs over the top of the centre. The triangle forms the head at its left end,
        // and the rectangle is the stem hanging from its right end; Redo mirrors all three.
        p.Fill(Arc(cx, cy, 7, 11, 0, 150), kBlue);
        p.Fill(Polygon({{2, 14}, {13, 7}, {12, 19}}), kBlue);
        p.Fill(Rect(23, 19, 27, 27), kBlue);
    }
    else
    {
        p.Fill(Arc(cx, cy, 7, 11, 30, 180), kBlue);
        p.Fill(Polygon({{30, 14}, {19, 7}, {20, 19}}), kBlue);
        p.Fill(Rect(5, 19, 9, 27), kBlue);
    }
}

void Clipboard(CPainter& p)
{
    Outlined(p, RoundRect(5, 5, 27, 30, 2), RoundRect(6.5, 6.5, 25.5, 28.5, 1), kDarkYellow);
    p.Fill(Rect(9, 9, 23, 26), kPaper);
    Outlined(p, RoundRect(11, 2, 21, 9, 1.5), RoundRect(12.5, 3.5, 19.5, 7.5, 1), kSilver);
    // Three grey lines at y = 13, 17 and 21.
    for (double y = 13; y < 24; y += 4)
        p.Fill(Rect(11, y, 21, y + 1.5), kGrey);
}

void Scissors(CPainter& p)
{
    p.Fill(Line(9, 3, 21, 21, 2.6), kGrey);
    p.Fill(Line(23, 3, 11, 21, 2.6), kGrey);
    Outlined(p, Circle(9, 25, 5), Circle(9, 25, 2.8), kPaper, kRed);
    Outlined(p, Circle(23, 25, 5), Circle(23, 25, 2.8), kPaper, kRed);
    p.Fill(Circle(16, 13.5, 1.5), kInk);
}

void TwoPages(CPainter& p)
{
    Page(p, 4, 3, 20, 23);
    Page(p, 12, 9, 28, 29);
}

void Cross(CPainter& p, double x0, double y0, double x1, double y1, double width)
{
    p.Fill(Union(Line(x0, y0, x1, y1, width), Line(x1, y0, x0, y1, width)), kRed);
}

void InfoCircle(CPainter& p)
{
    Outlined(p, Circle(16, 16, 14), Circle(16, 16, 12.5), kBlue);
    p.Fill(Circle(16, 9, 2.3), kPaper);
    p.Fill(RoundRect(13.8, 13, 18.2, 25, 1), kPaper);
}

void ImportBox(CPainter& p)
{
    Outlined(p, RoundRect(4, 14, 28, 30, 2), RoundRect(5.5, 15.5, 26.5, 28.5, 1), kSilver);
    p.Fill(Rect(11, 14, 21, 17), kInk);
    Arrow(p, 16, 1, 16, 23, 5, kGreen);
}

void ExportBox(CPainter& p)
{
    Outlined(p, RoundRect(4, 14, 28, 30, 2), RoundRect(5.5, 15.5, 26.5, 28.5, 1), kSilver);
    Arrow(p, 16, 23, 16, 1, 5, kBlue);
}

// Small images: drawn in the same 32-unit square, with bolder strokes.
void Gear(CPainter& p)
{
    // Eight teeth, one every 45 degrees. They are drawn before the body, so its ring covers their
    // inner ends.
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * M_PI / 4;
        p.Fill(Line(16 + 9 * std::cos(a), 16 + 9 * std::sin(a), 16 + 14 * std::cos(a), 16 + 14 * std::sin(a), 6),
               kGrey);
    }
    Outlined(p, Circle(16, 16, 11), Circle(16, 16, 8.5), kSilver);
    p.Fill(Circle(16, 16, 4), kInk);
}

void Monitor(CPainter& p)
{
    // The colour arguments are swapped from the usual use: the frame is grey and the inner screen
    // is filled with ink.
    Outlined(p, RoundRect(1, 3, 31, 25, 2), Rect(4, 6, 28, 22), kInk, kGrey);
    p.Fill(Polygon({{7, 9}, {13, 13}, {7, 17}, {7, 15}, {10.5, 13}, {7, 11}}), kGreen);
    p.Fill(Rect(15, 16, 22, 18), kGreen);
    p.Fill(Rect(12, 25, 20, 28), kGrey);
    p.Fill(Rect(8, 28, 24, 31), kGrey);
}

void Tree(CPainter& p)
{
    p.Fill(Rect(7, 8, 10, 27), kGrey);
    p.Fill(Rect(7, 15, 18, 18), kGrey);
    p.Fill(Rect(7, 24, 18, 27), kGrey);
    Outlined(p, Rect(2, 1, 15, 10), Rect(4.5, 3.5, 12.5, 7.5), kBlue);
    Outlined(p, Rect(16, 11, 30, 21), Rect(18.5, 13.5, 27.5, 18.5), kYellow);
    Outlined(p, Rect(16, 21, 30, 31), Rect(18.5, 23.5, 27.5, 28.5), kGreen);
}

void ImportTree(CPainter& p)
{
    p.Fill(Rect(7, 8, 10, 27), kGrey);
    p.Fill(Rect(7, 24, 18, 27), kGrey);
    Outlined(p, Rect(2, 1, 15, 10), Rect(4.5, 3.5, 12.5, 7.5), kBlue);
    Outlined(p, Rect(16, 21, 30, 31), Rect(18.5, 23.5, 27.5, 28.5), kGreen);
    Arrow(p, 29, 2, 20, 14, 5, kGreen);
}

void CheckBox(CPainter& p, bool checked)
{
    Outlined(p, Rect(3, 3, 29, 29), Rect(6, 6, 26, 26), kPaper);
    if (checked)
    {
        p.Fill(Line(9, 16, 14, 22, 5), kGreen);
        p.Fill(Line(14, 22, 24, 9, 5), kGreen);
    }
}

void ExpandCollapse(CPainter& p, bool expand)
{
    Outlined(p, Rect(3, 3, 29, 29), Rect(6, 6, 26, 26), kPaper);
    p.Fill(Rect(9, 14.5, 23, 17.5), kInk);
    if (expand)
        p.Fill(Rect(14.5, 9, 17.5, 23), kInk);
}

void NewModel(CPainter& p)
{
    Outlined(p, RoundRect(2, 8, 26, 26, 2), RoundRect(5, 11, 23, 23, 1), kSilver);
    p.Fill(Circle(9, 17, 2.5), kGreen);
    p.Fill(Rect(13, 15.5, 21, 18.5), kGrey);
    Plus(p, 24, 8, 6, kGreen);
}

void Plug(CPainter& p, bool connected)
{
    const CColour c = connected ? kGreen : kRed;
    p.Fill(Rect(4, 14, 12, 18), kInk);
    p.Fill(Rect(20, 14, 28, 18), kInk);
    if (connected)
    {
        // The connected plug is one ring bridging both pins. The disconnected one is two halves
        // with a gap between them.
        Outlined(p, RoundRect(8, 8, 24, 24, 3), RoundRect(11, 11, 21, 21, 2), c);
    }
    else
    {
        Outlined(p, RoundRect(6, 8, 14, 24, 2), RoundRect(8.5, 10.5, 11.5, 21.5, 1), c);
        Outlined(p, RoundRect(18, 8, 26, 24, 2), RoundRect(20.5, 10.5, 23.5, 21.5, 1), c);
    }
}

void ProgramIcon(CPainter& p)
{
    p.Fill(RoundRect(1, 1, 31, 31, 6), kBlue);
    p.Fill(RoundRect(2.5, 2.5, 29.5, 29.5, 5), CColour{70, 135, 220});
    p.Fill(Union(Line(7, 8, 14, 25, 4.2), Line(14, 25, 21, 8, 4.2)), kPaper);
    p.Fill(Arc(21, 12, 4, 6, 300, 60), kYellow);
    p.Fill(Arc(21, 12, 8, 10, 300, 60), kYellow);
}

// Tree images: the library, a brand, a device type, a model, a function group, a function.
void LibraryBook(CPainter& p)
{
    Outlined(p, RoundRect(4, 2, 27, 30, 2), RoundRect(6, 4, 25, 28, 1), kBlue);
    p.Fill(Rect(9, 2, 11, 30), kInk);
    p.Fill(Rect(13, 8, 23, 11), kPaper);
    p.Fill(Rect(13, 13, 21, 15.5), kLightBlue);
}

void BrandTag(CPainter& p)
{
    Outlined(p, Polygon({{2, 16}, {13, 4}, {29, 4}, {29, 28}, {13, 28}}),
             Polygon({{4.5, 16}, {14, 6.5}, {26.5, 6.5}, {26.5, 25.5}, {14, 25.5}}), kYellow);
    Outlined(p, Circle(11, 16, 3.2), Circle(11, 16, 1.6), kPaper);
}

void DeviceType(CPainter& p)
{
    Folder(p, 1, 4, 31, 29);
    p.Fill(Rect(9, 14, 23, 23), kInk);
    p.Fill(Rect(10.5, 15.5, 21.5, 21.5), kLightBlue);
}

void DeviceModel(CPainter& p)
{
    Outlined(p, RoundRect(1, 9, 31, 24, 2), RoundRect(3, 11, 29, 22, 1), kSilver);
    p.Fill(Circle(7, 16.5, 2.5), kGreen);
    p.Fill(Rect(12, 15, 26, 18), kGrey);
    p.Fill(Rect(4, 24, 8, 27), kInk);
    p.Fill(Rect(24, 24, 28, 27), kInk);
}

void FunctionGroup(CPainter& p)
{
    Folder(p, 1, 4, 31, 29);
    p.Fill(Rect(8, 15, 24, 18), kDarkYellow);
    p.Fill(Rect(8, 21, 20, 24), kDarkYellow);
}

void FunctionItem(CPainter& p)
{
    Outlined(p, Circle(16, 16, 12), Circle(16, 16, 9.5), kGreen);
    p.Fill(Polygon({{12, 9}, {23, 16}, {12, 23}}), kPaper);
}

// A device category without a picture of its own: a small device.
void CategoryDevice(CPainter& p)
{
    Outlined(p, RoundRect(3, 8, 29, 24, 2), RoundRect(5, 10, 27, 22, 1), kSilver);
    p.Fill(Rect(8, 14, 18, 18), kInk);
}

// The 80 images of the explorers' tree image list, indexed by the tree images and
// the device categories' image numbers.
std::vector<std::function<void(CPainter&)>> TreeImageStrip()
{
    // Every slot starts as CategoryDevice; only slots 71 to 76 get their own pictures.
    std::vector<std::function<void(CPainter&)>> images(80, CategoryDevice);
    images[71] = LibraryBook;
    images[72] = BrandTag;
    images[73] = DeviceType;
    images[74] = DeviceModel;
    images[75] = FunctionGroup;
    images[76] = FunctionItem;
    return images;
}

// Check boxes of the Import Explorer (13 x 13): blank, empty, checked, grey check, hatched.
void StateBox(CPainter& p, int kind)
{
    // Kind 0 draws nothing, so that image stays fully transparent.
    if (kind == 0)
        return;
    Outlined(p, Rect(1, 1, 31, 31), Rect(4, 4, 28, 28), kPaper);
    if (kind == 2 || kind == 3)
    {
        const CColour c = kind == 2 ? kBlue : kGrey;
        p.Fill(Line(8, 16, 14, 23, 5), c);
        p.Fill(Line(14, 23, 25, 9, 5), c);
    }
    if (kind == 4)
    {
        // Diagonal stripes 7 units apart, starting far left so they cover the whole box. The frame
        // is painted again afterwards, so stripe ends that run over the border disappear under it.
        for (double d = -20; d < 28; d += 7)
            p.Fill(Line(4 + d, 28, 28 + d, 4, 2.2), kGrey);
        p.Fill(Union(Rect(1, 1, 31, 4), Rect(1, 28, 31, 31)), kInk);
        p.Fill(Union(Rect(1, 1, 4, 31), Rect(28, 1, 31, 31)), kInk);
    }
}

// Cursors of the check boxes: a check mark; a check mark beside a crossed-out box.
void CheckCursor(CPainter& p, bool crossed)
{
    // A wider paper stroke goes under a narrower ink stroke, giving the dark mark a light edge.
    p.Fill(Line(3, 9, 8, 15, 4.5), kPaper);
    p.Fill(Line(8, 15, 17, 3, 4.5), kPaper);
    p.Fill(Line(3, 9, 8, 15, 2.5), kInk);
    p.Fill(Line(8, 15, 17, 3, 2.5), kInk);
    if (crossed)
    {
        Outlined(p, Rect(16, 16, 30, 30), Rect(18, 18, 28, 28), kPaper);
        Cross(p, 18, 18, 28, 28, 2.5);
    }
}

using Drawer = std::function<void(CPainter&)>;

// One image strip: its resource id, its pixel size and its drawers in image-index order.
struct CStrip
{
    int id;
    int size;
    std::vector<Drawer> images;
};

const std::vector<CStrip>& Strips()
{
    // Built once, on first use. The position of a drawer in its list is the index callers pass to
    // ResourceImage. The empty drawer in the Import Explorer strip yields a transparent image but
    // keeps the later images at their indexes.
    static const std::vector<CStrip> strips = {
        {ID_GROUP_FILE, 32,
         {[](CPainter& p) { Page(p, 6, 2, 26, 30); Plus(p, 23, 23, 6, kGreen); },
          [](CPainter& p) { Folder(p, 2, 6, 30, 27); },
          [](CPainter& p) { Floppy(p, 3, 3, 29, 29); },
          [](CPainter& p) {
              Floppy(p, 2, 2, 24, 24);
              // An ink line with a narrower yellow line on top draws a stroke with a dark edge.
              p.Fill(Line(15, 29, 29, 15, 5), kInk);
              p.Fill(Line(16, 28, 28, 16, 3), kYellow);
          }}},
        {ID_GROUP_ITEM, 32, {ImportBox, ExportBox}},
        {ID_GROUP_UNDO, 32, {[](CPainter& p) { CurvedArrow(p, true); }, [](CPainter& p) { CurvedArrow(p, false); }}},
        {ID_GROUP_CLIPBOARD, 32,
         {Clipboard, Scissors, TwoPages,
          [](CPainter& p) { TwoPages(p); Plus(p, 22, 9, 6, kGreen); },
          [](CPainter& p) { Page(p, 5, 2, 23, 28); Cross(p, 14, 14, 29, 29, 5); }}},
        {ID_GROUP_ABOUT, 32, {InfoCircle}},
        {IDB_PANE_ICONS, 16, {Gear, Tree, Monitor, ImportTree}},
        {IDR_LIBEXP_TOOLBAR, 16,
         {NewModel, Clipboard, TwoPages,
          [](CPainter& p) { TwoPages(p); Plus(p, 22, 9, 7, kGreen); },
          [](CPainter& p) { Cross(p, 5, 5, 27, 27, 7); },
          [](CPainter& p) { ExpandCollapse(p, true); }, [](CPainter& p) { ExpandCollapse(p, false); },
          [](CPainter& p) { Folder(p, 1, 4, 31, 29); }}},
        {IDR_IMPEXP_TOOLBAR, 16,
         {[](CPainter& p) { CheckBox(p, true); }, [](CPainter& p) { CheckBox(p, false); }, TwoPages,
          [](CPainter& p) { ExpandCollapse(p, true); }, [](CPainter& p) { ExpandCollapse(p, false); },
          [](CPainter& p) { Folder(p, 1, 4, 31, 29); }, [](CPainter&) {}, ImportBox}},
        {IDB_TREE_IMAGES, 16, TreeImageStrip()},
        {IDB_CHECK_STATES, 13,
         {[](CPainter& p) { StateBox(p, 0); }, [](CPainter& p) { StateBox(p, 1); },
          [](CPainter& p) { StateBox(p, 2); }, [](CPainter& p) { StateBox(p, 3); },
          [](CPainter& p) { StateBox(p, 4); }}},
        {IDI_CONNECT, 16, {[](CPainter& p) { Plug(p, true); }}},
        {IDI_DISCONNECT, 16, {[](CPainter& p) { Plug(p, false); }}},
        {IDR_MAINFRAME, 32, {ProgramIcon}},
    };
    return strips;
}

const CStrip* FindStrip(int id)
{
    // A linear search in table order; the first strip with the id is returned.
    for (const CStrip& strip : Strips())
        if (strip.id == id)
            return &strip;
    return nullptr;
}

wxBitmap Draw(const Drawer& draw, int size)
{
    CPainter painter(size);
    draw(painter);
    return wxBitmap(painter.ToImage());
}
} // namespace

wxBitmap ResourceImage(int resourceId, int index)
{
    const CStrip* strip = FindStrip(resourceId);
    // An unknown id or an index outside the strip gives a default-constructed wxBitmap.
    if (strip == nullptr || index < 0 || index >= static_cast<int>(strip->images.size()))
        return wxBitmap();
    return Draw(strip->images[static_cast<std::size_t>(index)], strip->size);
}

int ResourceImageCount(int resourceId)
{
    const CStrip* strip = FindStrip(resourceId);
    // Unknown ids report 0 images.
    return strip == nullptr ? 0 : static_cast<int>(strip->images.size());
}

wxCursor ResourceCursor(int cursorId)
{
    // Any id other than the two check cursors gets the standard arrow.
    if (cursorId != IDC_CHECK_CURSOR && cursorId != IDC_NO_CHECK_CURSOR)
        return wxCursor(wxCURSOR_ARROW);
    const bool crossed = cursorId == IDC_NO_CHECK_CURSOR;
    // Drawn at 32 pixels, so design units map one to one to pixels and the hot spot can be given
    // in design coordinates.
    wxImage image = Draw([crossed](CPainter& p) { CheckCursor(p, crossed); }, 32).ConvertToImage();
    // The tip of the check mark's short stroke is the hot spot.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 3);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 9);
    return wxCursor(image);
}

wxIconBundle ProgramIcons()
{
    wxIconBundle bundle;
    // Each size is painted from the design at its own resolution rather than scaled from another
    // bitmap.
    for (int size : {16, 32, 48})
    {
        wxIcon icon;
        icon.CopyFromBitmap(Draw(ProgramIcon, size));
        bundle.AddIcon(icon);
    }
    return bundle;
}
