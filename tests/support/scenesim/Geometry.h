#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <vector>

namespace scenesim {

// The camera frame every scene renders.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// How the two projectors stand: side by side with PJ1 on the left, one above
// the other with PJ1 on top, or side by side with PJ2 on the left.
enum class Layout { Side, Stacked, Swapped };

// Parses "side", "stacked", "swapped"; false for anything else.
bool ParseLayout(const QString& text, Layout* layout);

// A plane projective map (3 x 3, h[8] = 1).
class Homography
{
public:
    // The identity.
    Homography();
    // The map that takes from[k] to to[k] for the four points; the points
    // of each quad must not have three on one line.
    static Homography FromQuads(const std::array<QPointF, 4>& from,
                                const std::array<QPointF, 4>& to);

    QPointF Map(double x, double y) const;
    QPointF Map(const QPointF& p) const { return Map(p.x(), p.y()); }
    Homography Inverted() const;

    std::array<double, 9> h;
};

// Where the panels fall on the screen and the screen in the camera frame.
// Wall units: one unit is about one panel pixel. Corners go top left, top
// right, bottom right, bottom left.
class Geometry
{
public:
    // keystone: each panel corner and each corner of the wall in the frame
    // moved by a few units or pixels, as an installation by hand leaves
    // them; without it the panels are exact rectangles and the wall an
    // exact rectangle in the frame.
    explicit Geometry(Layout layout, bool keystone = true, int panelWidth = 1920,
                      int panelHeight = 1200);

    Layout layout() const { return m_Layout; }
    double WallWidth() const { return m_WallWidth; }
    double WallHeight() const { return m_WallHeight; }
    int PanelWidth() const { return m_PanelWidth; }
    int PanelHeight() const { return m_PanelHeight; }

    // Projector 0 is PJ1, 1 is PJ2.
    const std::array<QPointF, 4>& PanelQuad(int projector) const { return m_PanelQuads[projector]; }
    const Homography& PanelToWall(int projector) const { return m_PanelToWall[projector]; }
    const Homography& WallToPanel(int projector) const { return m_WallToPanel[projector]; }
    const Homography& WallToFrame() const { return m_WallToFrame; }
    const Homography& FrameToWall() const { return m_FrameToWall; }
    // The wall's corners in the frame (pixel coordinates: pixel (x, y)
    // covers x..x+1, y..y+1).
    const std::array<QPointF, 4>& WallQuad() const { return m_WallQuad; }
    // A panel's corners in the frame.
    std::array<QPointF, 4> PanelFrameQuad(int projector) const;

private:
    Layout m_Layout;
    int m_PanelWidth;
    int m_PanelHeight;
    double m_WallWidth = 0;
    double m_WallHeight = 0;
    std::array<std::array<QPointF, 4>, 2> m_PanelQuads;
    std::array<Homography, 2> m_PanelToWall;
    std::array<Homography, 2> m_WallToPanel;
    std::array<QPointF, 4> m_WallQuad;
    Homography m_WallToFrame;
    Homography m_FrameToWall;
};

// What each camera pixel sees of each panel, computed once per geometry:
// the panel point under the pixel's centre, how much of the pixel the
// panel covers, the squared distance from the panel centre (1 at the
// corners) and the lens's vignetting at the pixel.
class PixelMap
{
public:
    explicit PixelMap(const Geometry& geometry);

    struct Sample
    {
        float x = 0; // panel pixels
        float y = 0;
        float cover = 0; // 0..1
        float r2 = 0;
    };
    // The pixels of one frame row that a panel touches: first..last - 1.
    struct Span
    {
        int first = 0;
        int last = 0;
    };

    const Geometry& geometry() const { return m_Geometry; }
    const Sample& At(int projector, int x, int y) const
    {
        return m_Samples[projector][size_t(y) * kFrameWidth + size_t(x)];
    }
    const Span& RowSpan(int projector, int y) const { return m_Spans[projector][size_t(y)]; }
    float Vignetting(int x, int y) const
    {
        return m_Vignetting[size_t(y) * kFrameWidth + size_t(x)];
    }
    const std::vector<float>& VignettingData() const { return m_Vignetting; }
    // Panel pixels per frame pixel along x and y, near the panel's centre.
    double FootprintX(int projector) const { return m_Footprint[projector][0]; }
    double FootprintY(int projector) const { return m_Footprint[projector][1]; }

private:
    Geometry m_Geometry;
    std::array<std::vector<Sample>, 2> m_Samples;
    std::array<std::vector<Span>, 2> m_Spans;
    std::vector<float> m_Vignetting;
    std::array<std::array<double, 2>, 2> m_Footprint{};
};

} // namespace scenesim
