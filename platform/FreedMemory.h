#pragma once

// Hands the pages of memory the program has freed back to the system.
// The C library keeps freed memory for later use: after a photo of several
// megabytes has been decoded and let go again, the game would hold that much
// more for the rest of its run. Cheap enough to call after every such photo.
void returnFreedMemory();
