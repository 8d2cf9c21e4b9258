#pragma once

#include <initializer_list>

class QLineEdit;
class QObject;
class QString;

// Pieces that the two adjustment controls (the slider and the plus-minus
// adjuster) share.

// An edit of a value field: an edit above the maximum or with a '+' is
// refused and the last accepted text comes back, the cursor one place
// before where it stood (where the refused character went in); any other
// edit becomes the last accepted text.
void f_AcceptOrRevertEdit(QLineEdit* field, QString& lastAcceptedText, const QString& text,
                          bool aboveMaximum);

// Cuts the children's connections to owner. The composite controls call it
// in their destructors: the children outlive that part of the object, and a
// focus-out sent while they are torn down must not reach its handlers.
void f_DisconnectChildren(QObject* owner, std::initializer_list<QObject*> children);
