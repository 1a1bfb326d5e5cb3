#pragma once
// A path walked folder by folder without letting the kernel follow a link: each name is opened by
// itself (O_PATH | O_NOFOLLOW), and a link met on the way, a folder's or the file's own, is followed
// only when this user or root owns it. Another account's link (planted in a shared folder, or in a
// folder of its own) could point anywhere this user may write.
#include <sys/types.h>

#include <string>

namespace zerka::yol_yurume {

enum class Yurume {
  Tamam,       // the folder is open and the file's name known (the file may not exist yet)
  Reddedildi,  // a link of another account is on the way
  Bulunamadi,  // a folder on the way is missing or is no folder
  Dongu,       // more links than the system follows
};

// Where a walk ended. Owns the folder's descriptor.
struct YurunenYol {
  int klasor = -1;         // the folder that holds the file (O_PATH)
  std::string klasorYolu;  // that folder's path as walked: links replaced by their targets
  std::string ad;          // the file's name in it
  std::string reddedilen;  // the refused link, by the path that reached it
  YurunenYol() = default;
  YurunenYol(const YurunenYol&) = delete;
  YurunenYol& operator=(const YurunenYol&) = delete;
  ~YurunenYol();
  // The descriptor passes to the caller.
  int birak();
  // The file's path as walked.
  std::string dosyaYolu() const;
};

// A link is followed only when this user or root owns it.
bool baglantiIzlenir(uid_t sahip);

// Walks `yol`. `sonBaglantiyiIzle`: a link at the file's own name is followed too, under the same
// rule, and the file it names is the answer; otherwise the link itself is the file.
Yurume yolYuru(const std::string& yol, bool sonBaglantiyiIzle, YurunenYol& sonuc);

}  // namespace zerka::yol_yurume
