#pragma once
// The send settings of a session: the CFG.BIN record being edited, the copy the pages last
// kept, and the time stamp of the last generation.

struct SendSession {
};
