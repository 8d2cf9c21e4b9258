/*
 * Holds the layout of the 56 buttons as a table and creates the widgets from it. The small helpers
 * take and return a Place by value, so they nest: a base place gains a size, a look, a container
 * or the hidden flag. MakeTable fills the entries by button index, and PlaceOf builds the table
 * once and hands out entries from it. Build reads its places through PlaceOf, and so does the
 * picture painter, so look and size are set in one spot for both.
 */
#include "warpline/editor/ButtonBar.h"

#include "warpline/editor/PictureBox.h"
#include "warpline/link/Units.h"

namespace ButtonBar {

namespace {

Place Image(qint32 left, qint32 top, quint32 tooltip)
{
    Place place;
    place.left = left;
    place.top = top;
    place.tooltip = tooltip;
    return place;
}

Place Sized(Place place, qint32 width, qint32 height)
{
    place.width = width;
    place.height = height;
    return place;
}

// The height is fixed at 315 twips, which is 21 pixels at 15 twips each, the size of the square
// painted for a check button.
Place Captioned(qint32 left, qint32 top, qint32 width, Look look, quint32 caption,
                quint32 tooltip = 0)
{
    Place place = Sized(Image(left, top, tooltip), width, 315);
    place.look = look;
    place.caption = caption;
    return place;
}

Place Hidden(Place place)
{
    place.hidden = true;
    return place;
}

Place In(Place place, Container container)
{
    place.container = container;
    return place;
}

std::array<Place, Count + 1> MakeTable()
{
    std::array<Place, Count + 1> t{};
    t[1] = Image(120, 2040, 251);
    t[2] = Image(720, 2040, 264);
    t[3] = Image(1320, 2040, 265);
    t[4] = Image(1920, 2040, 266);
    t[5] = Image(120, 120, 350);
    t[6] = Image(720, 120, 354);
    t[7] = Image(1320, 120, 352);
    t[8] = Image(120, 720, 351);
    t[9] = Image(720, 720, 355);
    t[10] = Image(1320, 720, 353);
    t[11] = Image(1920, 720, 358);
    t[12] = Image(120, 1320, 360);
    t[13] = Hidden(Image(720, 1320, 361));
    // The state computation moves it to 720 in place of 13.
    t[14] = Image(1320, 1320, 263);
    t[15] = Hidden(Image(0, 0, 0));
    t[16] = Image(1920, 2760, 252);
    t[17] = Hidden(Image(0, 0, 0));
    t[18] = Hidden(Image(0, 0, 0));
    t[19] = Hidden(Image(0, 0, 0));
    t[20] = Image(120, 2760, 502);
    t[21] = Image(840, 2760, 503);
    t[22] = Captioned(120, 4200, 2355, Look::Check, 241);
    t[23] = Captioned(120, 4560, 1080, Look::Text, 250);
    t[24] = Captioned(1320, 4560, 1080, Look::Text, 6);
    t[25] = Captioned(120, 4920, 1080, Look::Text, 7);
    t[26] = Hidden(Captioned(0, 0, 1080, Look::Text, 13));
    t[27] = Hidden(Captioned(0, 0, 2355, Look::Check, 222));
    t[28] = Captioned(360, 6240, 2115, Look::Check, 281, 281);
    t[29] = Captioned(360, 5880, 2115, Look::Check, 282, 282);
    // The eight swatches touch: each is 240 wide and starts 240 after the last, so button 33 sits
    // at 480 + 240 * 3 = 1200 and the row ends at 2400.
    for (int i = 30; i <= 37; ++i)
        t[size_t(i)] = Sized(Image(480 + 240 * (i - 30), 6720, 0), 240, 240);
    t[38] = Image(120, 3480, 276);
    t[39] = Image(720, 3480, 277);
    t[40] = Image(1320, 3480, 278);
    t[41] = Image(1920, 3480, 279);
    // The narrow list buttons join the right edges of undo and redo: 120 + 480 = 600 for button
    // 20, 840 + 480 = 1320 for button 21. Moving one of a pair means moving the other.
    t[42] = Sized(Image(600, 2760, 502), 180, 480);
    t[43] = Sized(Image(1320, 2760, 503), 180, 480);
    t[44] = Image(120, 7320, 21);
    t[45] = Image(720, 7320, 29);
    t[46] = Image(1920, 7320, 270);
    t[47] = Image(120, 8040, 145);
    t[48] = Image(720, 8040, 144);
    // The custom grid panel's tooltips come when the panel opens.
    t[49] = In(Image(120, 1440, 0), Container::GridPanel);
    t[50] = In(Image(720, 1440, 0), Container::GridPanel);
    t[51] = In(Image(1320, 1440, 0), Container::GridPanel);
    t[52] = Hidden(In(Image(1920, 1440, 0), Container::GridPanel));
    t[53] = In(Image(120, 840, 0), Container::GridPanel);
    t[54] = In(Captioned(3480, 1920, 1080, Look::Text, 145), Container::GridPanel);
    t[55] = In(Captioned(4680, 1920, 1080, Look::Text, 8), Container::GridPanel);
    t[56] = In(Captioned(10920, 120, 1080, Look::Text, 253), Container::ParamPanel);
    return t;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. An index outside 1 to 56 gives entry 0, a default Place.
const Place& PlaceOf(int index)
{
    static const std::array<Place, Count + 1> table = MakeTable();
    return table.at(size_t(index >= 1 && index <= Count ? index : 0));
}

// Fills only the slots of its own container and leaves the others as they were, so one array can
// be filled by a call per container.
void Build(Container container, QWidget* parent, std::array<ImageButton*, Count + 1>& buttons)
{
    for (int i = 1; i <= Count; ++i) {
        const Place& place = PlaceOf(i);
        if (place.container != container)
            continue;
        auto* button = new ImageButton(i, parent);
        button->setGeometry(Units::ToPixels(place.left, place.top, place.width, place.height));
        if (place.hidden)
            button->hide();
        buttons[size_t(i)] = button;
    }
}

} // namespace ButtonBar
