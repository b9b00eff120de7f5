#pragma once
// The file work the steps of the settings archive share (CImpExp*.cpp): open folders and
// their entries as the system spells them, removal never through a link, moves to a free name,
// and the hidden names files take on their way to a place.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace ArcFls {

// An export's file in its "Temp" naming the hidden archive it writes beside the archive's
// place, on disk before that is made.
inline constexpr char kExpMrk[] = "ExpNw";

// The name beside dst of a file on its way there: "." + dst's name + sfx, or, where that
// would be longer than a name may be, its hash in place of the name.
QString Bsd(const QString& dst, const char* sfx);
// Reads up to n bytes, fewer only at the end of the file; -1 on an error.
ssize_t RdFll(int fd, char* p, std::size_t n);
bool IsPlnFl(const QString& pth);

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

Fd OpnDir(int at, const char* nme);
// The entries of an open folder: names and whether each is a folder (never a link to one).
std::vector<std::pair<std::string, bool>> Lst(int dfd);

// The rename call: ::renameat2, or what a test makes of it.
using RnmFn = std::function<int(int, const char*, int, const char*, unsigned)>;

int SysRnm(int from, const char* nme, int to, const char* nw, unsigned flgs);
// Moves the entry nme of the folder from into the folder to, under the first name pfx + a
// number (counted on in n) that no entry holds, never over another entry: with
// RENAME_NOREPLACE, or, where the file system takes no rename flags (EINVAL, as NFS and FUSE
// file systems without rename2 answer; ENOSYS), with a plain rename to a name just seen
// free. The new name, or empty when tries names were taken or the move failed.
std::string MvToFrNme(const RnmFn& rnm, int from, const char* nme, int to, const char* pfx, unsigned long long& n,
                      unsigned long long tries);
// The plain files of a folder (links left out), by their names as the system spells them.
QStringList PlnFls(const QString& dir);
// Removes the entry nme of the open folder at and, for a folder, all it holds, never through
// a link and never by a path: each folder met inside is moved up into the top folder under a
// name of its own and emptied there, so any depth costs two open folders and no long path.
bool RmTreeAt(int at, const char* nme, const RnmFn& rnm = SysRnm, const std::function<bool()>& stp = {});
dev_t DevOf(const QString& pth);

}  // namespace ArcFls
