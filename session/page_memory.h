#pragma once
// What the pages remember between their openings in one session (first openings, which FTP
// labels the wireless page shows, the "no remote command 22" box).

struct PageMemory {
};
