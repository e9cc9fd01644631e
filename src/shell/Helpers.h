// Small helpers of the shell module shared by the main window's commands, the requirement
// grids and the sheets: path splitting, the first word of a fixed-length text, the clip of a
// text to a display width and the path of a help document.
//
// Paths are written with "/"; a stored path that still holds "\" (design files written by
// the old program) is split at either separator.
#pragma once

#include <cstdint>
#include <string>

namespace kolvar::KolvarModule {

// The part of a path after its last separator; a path without one comes back whole; a path
// ending with a separator gives ""; the empty path gives "1".
std::string FileNameOf(const std::string& path);

// The path up to and including its last separator; a path without one (also "") comes back
// whole.
std::string FolderOf(const std::string& path);

// The characters before the first blank (the end counts as a blank): the word of a
// fixed-length field padded with blanks ("12    " -> "12"). A text that begins with a blank
// gives "".
std::string FirstToken(const std::string& text);

// The characters of a text that fit in a display width in twips: a character of the
// single-byte range takes 90 twips, any other (a Chinese character) 180. A character that
// would overflow the width is skipped and the scan goes on, so a later narrower character
// may still be kept.
std::string ClipToWidth(const std::string& text, int32_t widthTwips);

// The path of a help document: the program folder, "Help/" and the document's name with
// the extension ".html" in place of its own ("KolvarHelp.chm" -> ".../Help/KolvarHelp.html").
// Showing the document is the help window's part (a missing document is reported there).
std::string helpDocumentPath(const std::string& programDir, const std::string& docName);

}  // namespace kolvar::KolvarModule
