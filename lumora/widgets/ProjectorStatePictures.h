#pragma once

#include <QIcon>
#include <QString>

// The pictures of the projector trees (list pane and list editor), compiled
// into lumora_widgets as resources under ":/picture/": projector, group and
// folder; online, nak (refused), error and standby, each numbered 1 to 6 by
// the projector's position in its layout; prog01 to prog16, the frames of
// the wait animation. They are the project's own artwork
// (scripts/state-pictures draws them).
//
// Display states of a projector item (column 6 of the trees):
// 0 normal, 1 connecting, 2 no valid values, 3 refused, 4 failed,
// 5 asleep, 6 reading all values or gains, 7 another operation running.
namespace StatePictures {

enum State {
    StateNormal = 0,
    StateConnecting = 1,
    StateNoValues = 2,
    StateRefused = 3,
    StateFailed = 4,
    StateStandby = 5,
    StateReading = 6,
    StateBusy = 7
};

constexpr int PositionCount = 6;
constexpr int WaitFrameCount = 16;

// Makes the resources of the static library known; safe to call often.
void Init();

// 1, 6 and 7: the item shows the wait animation.
bool IsWaitingState(int state);

// The picture of a state at a layout position (0 to 5): online, error, nak
// or standby with the number position + 1; ":/picture/prog01.png" for a
// waiting state, whatever the position. Empty when the state needs a
// position and has none (the item keeps the icon it has), and for a state
// outside 0 to 7.
QString StatePicturePath(int state, int position);

// ":/picture/prog01.png" to ":/picture/prog16.png" for frames 0 to 15.
QString WaitFramePicturePath(int frame);

QString ProjectorPicturePath();
QString GroupPicturePath();
QString FolderPicturePath();

// One shared icon per picture path, so that the frequent icon changes do
// not load the picture again. A null icon for an empty path.
QIcon Icon(const QString& path);
// The icon of a wait frame (taken modulo 16).
QIcon WaitFrameIcon(int frame);

} // namespace StatePictures
