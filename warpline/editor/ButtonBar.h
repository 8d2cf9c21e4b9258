#pragma once

#include <QtGlobal>

#include <array>

class ImageButton;
class QWidget;

// The button bar picImage(1..56): where each button sits, how it looks
// and which texts it carries. Places and sizes are twips within the
// button's container.
namespace ButtonBar {

constexpr int Count = 56;

enum class Look {
    Image, // the picture fills the box
    Text, // the picture fills the box, a caption centred on it
    Check, // the picture as a square at the left, the caption after it
};

enum class Container {
    Window, // the client area of the main window
    GridPanel, // PictureSub
    ParamPanel, // PicParam
};

struct Place
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 480;
    qint32 height = 480;
    Look look = Look::Image;
    Container container = Container::Window;
    bool hidden = false;
    quint32 tooltip = 0; // text number, 0 none
    quint32 caption = 0; // text number of a text or check button, 0 none
};

// The place of button i (1..56).
const Place& PlaceOf(int index);

// Creates the buttons of container (56 lives in PicParam and is made
// there) into buttons, placed and sized; the hidden ones hidden.
void Build(Container container, QWidget* parent, std::array<ImageButton*, Count + 1>& buttons);

} // namespace ButtonBar
