#pragma once

// The connection state of a projector record (CProjectorData::m_ConnectionState).
enum EConnectionState : int {
    // Not connected, or connected but not identified yet.
    ConnectionNone = 0,
    // A command is being completed locally (demo data, offline mode).
    ConnectionCommunicating = 1,
    // Connected and identified: the record's values are the projector's.
    ConnectionConnected = 3
};
