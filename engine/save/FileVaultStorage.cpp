#include "engine/save/FileVaultStorage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/save/VaultConstants.hpp"

namespace pf {
namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
// Enough to find a free .bad- name even when several stores go bad within one second.
constexpr int kMaxBadNameTries = 1000;

std::string Reason(std::string_view prefix, int error) { return std::string(prefix) + std::strerror(error); }

}  // namespace

FileVaultStorage::FileVaultStorage(std::filesystem::path folder, std::shared_ptr<FileOps> ops)
    : folder_(std::move(folder)),
      file_(folder_ / vault::kFileName),
      temp_(folder_ / (std::string(vault::kFileName) + std::string(vault::kTempSuffix))),
      ops_(ops ? std::move(ops) : FileOps::Posix()) {}

LoadResult FileVaultStorage::Load() {
  // A temporary file is only ever a save that did not finish; the store it was meant to
  // replace is still whole, so the leftover is simply dropped. unlink never follows a link.
  struct stat info {};
  if (::lstat(temp_.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ops_->Unlink(temp_.c_str());

  if (::lstat(file_.c_str(), &info) != 0) {
    if (errno == ENOENT) return LoadResult::Absent();
    return LoadResult::Bad(Reason(vault::kReasonCannotInspect, errno));
  }
  if (S_ISLNK(info.st_mode)) return LoadResult::Bad(std::string(vault::kReasonSymlink));
  if (S_ISDIR(info.st_mode)) return LoadResult::Bad(std::string(vault::kReasonFolder));
  if (!S_ISREG(info.st_mode)) return LoadResult::Bad(std::string(vault::kReasonNotRegular));
  if (static_cast<std::uintmax_t>(info.st_size) > vault::kMaxBytes) {
    return LoadResult::Bad(std::string(vault::kReasonTooLarge));
  }

  // Checked again on the open file: it may have been swapped since lstat.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return LoadResult::Bad(std::string(vault::kReasonSymlink));
    return LoadResult::Bad(Reason(vault::kReasonCannotOpen, errno));
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return LoadResult::Bad(std::string(vault::kReasonNotRegular));
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return LoadResult::Bad(Reason(vault::kReasonCannotRead, error));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > vault::kMaxBytes) {
      ::close(fd);
      return LoadResult::Bad(std::string(vault::kReasonTooLarge));
    }
  }
  ::close(fd);
  return LoadResult::Loaded(std::move(text));
}

int FileVaultStorage::CreateTemp() {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ops_->Open(temp_.c_str(), flags, kFileMode);
  if (fd < 0 && errno == EEXIST) {
    // Left by a save that died, or planted: removing a link never touches its target.
    ops_->Unlink(temp_.c_str());
    fd = ops_->Open(temp_.c_str(), flags, kFileMode);
  } else if (fd < 0 && errno == ENOENT) {
    if (::mkdir(folder_.c_str(), kFolderMode) == 0) ::chmod(folder_.c_str(), kFolderMode);
    fd = ops_->Open(temp_.c_str(), flags, kFileMode);
  }
  if (fd >= 0) ::fchmod(fd, kFileMode);  // the umask may have taken bits away
  return fd;
}

bool FileVaultStorage::Store(const std::string& text) {
  const int fd = CreateTemp();
  if (fd < 0) return Fail(vault::kStepCreate, errno);

  const auto abandon = [this, fd](std::string_view step, int error) {
    ops_->Close(fd);
    ops_->Unlink(temp_.c_str());
    return Fail(step, error);
  };
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ops_->Write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandon(vault::kStepWrite, n == 0 ? ENOSPC : errno);
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ops_->Fsync(fd) != 0) return abandon(vault::kStepFsync, errno);
  if (ops_->Close(fd) != 0) {
    const int error = errno;
    ops_->Unlink(temp_.c_str());
    return Fail(vault::kStepClose, error);
  }
  // rename replaces prefs.json itself, even when it is a link: the target is never written.
  if (ops_->Rename(temp_.c_str(), file_.c_str()) != 0) {
    const int error = errno;
    ops_->Unlink(temp_.c_str());
    return Fail(vault::kStepRename, error);
  }
  if (const int error = SyncFolder(); error != 0) return Fail(vault::kStepFolderSync, error);
  return true;
}

bool FileVaultStorage::QuarantineBad(std::string* movedTo) {
  const std::string base = file_.string() + std::string(vault::kBadSuffix) + std::to_string(std::time(nullptr));
  std::string target = base;
  struct stat info {};
  for (int n = 1; ::lstat(target.c_str(), &info) == 0; ++n) {
    if (n > kMaxBadNameTries) return Fail(vault::kStepMoveAside, EEXIST);
    target = base + "-" + std::to_string(n);
  }
  if (ops_->Rename(file_.c_str(), target.c_str()) != 0) return Fail(vault::kStepMoveAside, errno);
  // Best effort: the bad store is aside either way; losing the rename in a crash only means
  // it is found bad once more.
  SyncFolder();
  if (movedTo != nullptr) *movedTo = target;
  return true;
}

std::string FileVaultStorage::LastError() const { return lastError_; }

std::string FileVaultStorage::Describe() const { return file_.string(); }

bool FileVaultStorage::Fail(std::string_view step, int error) {
  lastError_ = Reason(step, error);
  return false;
}

int FileVaultStorage::SyncFolder() {
  const int fd = ops_->Open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do.
  if (ops_->Fsync(fd) != 0 && errno != EINVAL) error = errno;
  ops_->Close(fd);
  return error;
}

}  // namespace pf
