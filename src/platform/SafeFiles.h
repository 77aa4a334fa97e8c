#pragma once
// Small files that the operator names (the in-house page files), read and written so that a name
// never leads anywhere else: the last part of the name is not followed when it is a symbolic link
// (such a link is refused, also a dangling one), only a regular file is read or replaced (asked of
// the file that was opened, not of the name, so nothing can be swapped in between), and a file
// is written by replacing it at once in its own folder, never by rewriting it in place.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace safefiles {

// Reads at most `limit` bytes from the start of the regular file `path` into `bytes`. The file is
// never created, and a FIFO or a device under the name is refused without being opened for
// reading. False, with the reason in `error`, when the file cannot be read. `size`, when given,
// receives the whole file's length as the opened file has it (at least the bytes read), so a
// caller can tell what it left unread.
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error,
                     std::uint64_t* size = nullptr);

// Replaces the regular file `path` with `bytes`, or creates it: the bytes go into a new file next
// to it, which is flushed to the disk and then renamed over the name. An existing file keeps its
// owner, group and permission bits; a new one gets those the process creates files with. A
// symbolic link or any other kind of file under the name is refused and left as it is, and so is
// a file this user may not write or could not keep with its owner and group (see
// WriteBesideAndRename). False, with the reason in `error`, when nothing was replaced (the old
// file is then untouched).
bool ReplaceRegularFile(const std::string& path, const std::string& bytes, std::string& error);

// The start of the names of the temporary files of `name`: "." + the name + ".~save~", the name
// shortened (at a character boundary) as far as needed for the whole temporary name to stay
// within `nameMax` bytes.
std::string TemporaryPrefix(const std::string& name, std::size_t nameMax = 255);

// Writes `bytes` as the whole new content of `name` in the open folder `dirFd`: into a new hidden
// file beside it (TemporaryPrefix(name) and eight letters and digits in turn), locked while it is
// written, flushed to the disk and renamed over the name (a link under the name is replaced,
// never followed). Hidden files of that pattern which earlier writes of the same name left behind
// when they died midway are removed first.
// `old` is the regular file now under the name (fstatat without following a link), or nullptr
// when there is none. Renaming a new file over an old one would drop what the old one had besides
// its bytes, so the old file is asked first: one this user may not write (read-only, or another
// user's) is not replaced, and the new file gets the old one's owner, group and permission bits;
// where the owner or group cannot be given to it (a user saving another user's file through a
// folder open to both) nothing is replaced either, rather than the file silently changing hands.
// A new file gets the permission bits the process creates files with.
// False, with the reason in `error`, when the name was not replaced: the old file is then whole
// and no temporary file is left.
bool WriteBesideAndRename(int dirFd, const std::string& name, const std::string& bytes, const struct stat* old,
                          std::string& error);

// What kind of file `mode` (st_mode) names, for messages: "a folder", "a FIFO (named pipe)",
// "a character device", "a block device", "a socket", "a symbolic link", "a regular file".
std::string KindOfFile(unsigned mode);

// The permission bits a new file gets: read and write for all, less the process's umask.
unsigned NewFileMode();

// True for a plain file name that stays in its folder: not empty, no "/", no control character
// (below the blank, DEL: a line break or a NUL in a name), and neither "." nor "..".
bool IsPlainFileName(const std::string& name);

}  // namespace safefiles
