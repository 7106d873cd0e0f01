#pragma once
#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace pf {

// The system calls a store uses to replace a file, behind virtuals so tests can count them
// or make one fail (return -1 with errno set) as a full disk or a failing device would.
// The default implementation calls POSIX directly.
class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);

  // A shared instance of the plain POSIX calls.
  static std::shared_ptr<FileOps> Posix();
};

}  // namespace pf
