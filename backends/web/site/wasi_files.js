// The WASI calls the program makes, over an in-memory folder: the library's
// files by name in one flat directory, the current one. Only what wasi-libc
// asks for opening, reading, listing and creating files is here; the
// program's own name matching and failure texts run above it unchanged.

export class ProcessExit extends Error {
  constructor(code) {
    super(`exit ${code}`);
    this.code = code;
  }
}

const E = { success: 0, badf: 8, exist: 20, inval: 28, nosys: 52, noent: 44, notdir: 54, acces: 2 };
const FileType = { characterDevice: 2, directory: 3, regular: 4 };
const Open = { create: 1, directory: 2, exclusive: 4, truncate: 8 };
const rootFd = 3;

export class WasiFiles {
  // `files`: a Map of name to Uint8Array, shared by every run of the session,
  // so a file the program creates stays until the page is left. `arriving`:
  // the names of files still on their way, listed with the rest (the page
  // holds back opening them until they are in `files`).
  constructor(files, { arriving = new Set(), onOutput = () => {} } = {}) {
    this.files = files;
    this.arriving = arriving;
    this.onOutput = onOutput;
    this.fds = new Map([[rootFd, { directory: true }]]);
    this.nextFd = rootFd + 1;
    this.memory = null;
  }

  view() { return new DataView(this.memory.buffer); }
  bytes(at, length) { return new Uint8Array(this.memory.buffer, at, length); }
  text(at, length) { return new TextDecoder().decode(this.bytes(at, length)); }

  // "readme.txt", "./readme.txt": a name in the folder; "" or ".": the folder.
  static nameOf(path) {
    let name = path;
    while (name.startsWith('./')) name = name.slice(2);
    return name === '.' ? '' : name;
  }

  nameAt(at, length) { return WasiFiles.nameOf(this.text(at, length)); }

  writeFileStat(at, type, size) {
    const v = this.view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(at + i, 0n, true);
    v.setUint8(at + 16, type);
    v.setBigUint64(at + 24, 1n, true);
    v.setBigUint64(at + 32, BigInt(size), true);
  }

  // Gathers (or scatters) bytes through an iovec list.
  eachIovec(iovs, count, f) {
    const v = this.view();
    let total = 0;
    for (let i = 0; i < count; i++) {
      const at = v.getUint32(iovs + 8 * i, true), length = v.getUint32(iovs + 8 * i + 4, true);
      const done = f(at, length, total);
      total += done;
      if (done < length) break;
    }
    return total;
  }

  imports() {
    const self = this;
    const file = fd => self.fds.get(fd);
    return {
      clock_time_get(id, precision, at) {
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
        self.view().setBigUint64(at, ns, true);
        return E.success;
      },
      proc_exit(code) { throw new ProcessExit(code); },
      fd_prestat_get(fd, at) {
        if (fd !== rootFd) return E.badf;
        self.view().setUint32(at, 0, true);
        self.view().setUint32(at + 4, 1, true);
        return E.success;
      },
      fd_prestat_dir_name(fd, at, length) {
        if (fd !== rootFd) return E.badf;
        self.bytes(at, length).set(new TextEncoder().encode('/').slice(0, length));
        return E.success;
      },
      fd_fdstat_get(fd, at) {
        const v = self.view();
        const open = file(fd);
        if (fd > 2 && !open) return E.badf;
        v.setUint8(at, fd <= 2 ? FileType.characterDevice : open.directory ? FileType.directory : FileType.regular);
        v.setUint16(at + 2, 0, true);
        v.setBigUint64(at + 8, 0xFFFFFFFFFFFFFFFFn, true);
        v.setBigUint64(at + 16, 0xFFFFFFFFFFFFFFFFn, true);
        return E.success;
      },
      fd_fdstat_set_flags(fd) { return fd <= 2 || file(fd) ? E.success : E.badf; },
      fd_filestat_get(fd, at) {
        const open = file(fd);
        if (!open) return fd <= 2 ? (self.writeFileStat(at, FileType.characterDevice, 0), E.success) : E.badf;
        if (open.directory) self.writeFileStat(at, FileType.directory, 0);
        else self.writeFileStat(at, FileType.regular, self.files.get(open.name).length);
        return E.success;
      },
      path_filestat_get(fd, flags, path, length, at) {
        if (fd !== rootFd) return E.badf;
        const name = WasiFiles.nameOf(self.text(path, length));
        if (name === '') return self.writeFileStat(at, FileType.directory, 0), E.success;
        if (!self.files.has(name)) return E.noent;
        self.writeFileStat(at, FileType.regular, self.files.get(name).length);
        return E.success;
      },
      path_open(fd, dirflags, path, length, oflags, rightsBase, rightsInheriting, fdflags, fdOut) {
        if (fd !== rootFd) return E.badf;
        const name = WasiFiles.nameOf(self.text(path, length));
        let open;
        if (name === '') {
          if (oflags & Open.exclusive) return E.exist;
          open = { directory: true };
        } else if (name.includes('/')) {
          return E.noent;
        } else if (self.files.has(name)) {
          if ((oflags & Open.create) && (oflags & Open.exclusive)) return E.exist;
          if (oflags & Open.directory) return E.notdir;
          if (oflags & Open.truncate) self.files.set(name, new Uint8Array(0));
          open = { name, position: 0 };
        } else {
          if (!(oflags & Open.create)) return E.noent;
          self.files.set(name, new Uint8Array(0));
          open = { name, position: 0 };
        }
        const newFd = self.nextFd++;
        self.fds.set(newFd, open);
        self.view().setUint32(fdOut, newFd, true);
        return E.success;
      },
      fd_close(fd) {
        if (fd === rootFd || !self.fds.delete(fd)) return E.badf;
        return E.success;
      },
      fd_read(fd, iovs, count, readOut) {
        const open = file(fd);
        let total = 0;
        if (open && !open.directory) {
          const data = self.files.get(open.name);
          total = self.eachIovec(iovs, count, (at, len) => {
            const part = data.subarray(open.position, open.position + len);
            self.bytes(at, part.length).set(part);
            open.position += part.length;
            return part.length;
          });
        } else if (fd !== 0) {
          return E.badf;
        }
        self.view().setUint32(readOut, total, true);
        return E.success;
      },
      fd_pread(fd, iovs, count, offset, readOut) {
        const open = file(fd);
        if (!open || open.directory) return E.badf;
        const data = self.files.get(open.name);
        let position = Number(offset);
        const total = self.eachIovec(iovs, count, (at, len) => {
          const part = data.subarray(position, position + len);
          self.bytes(at, part.length).set(part);
          position += part.length;
          return part.length;
        });
        self.view().setUint32(readOut, total, true);
        return E.success;
      },
      fd_seek(fd, offset, whence, positionOut) {
        const open = file(fd);
        if (!open || open.directory) return E.badf;
        const base = whence === 0 ? 0 : whence === 1 ? open.position : self.files.get(open.name).length;
        const position = base + Number(offset);
        if (position < 0) return E.inval;
        open.position = position;
        self.view().setBigUint64(positionOut, BigInt(position), true);
        return E.success;
      },
      fd_write(fd, iovs, count, writtenOut) {
        if (fd !== 1 && fd !== 2) return E.acces;  // the program writes no file
        const total = self.eachIovec(iovs, count, (at, len) => {
          self.onOutput(fd, self.text(at, len));
          return len;
        });
        self.view().setUint32(writtenOut, total, true);
        return E.success;
      },
      fd_readdir(fd, buffer, length, cookie, usedOut) {
        const open = file(fd);
        if (!open || !open.directory) return E.badf;
        const names = ['.', '..', ...[...self.files.keys(), ...self.arriving].sort()];
        const v = self.view();
        let used = 0;
        for (let i = Number(cookie); i < names.length && used < length; i++) {
          const encoded = new TextEncoder().encode(names[i]);
          const entry = new Uint8Array(24 + encoded.length);
          const ev = new DataView(entry.buffer);
          ev.setBigUint64(0, BigInt(i + 1), true);
          ev.setBigUint64(8, BigInt(i + 1), true);
          ev.setUint32(16, encoded.length, true);
          ev.setUint8(20, i < 2 ? FileType.directory : FileType.regular);
          entry.set(encoded, 24);
          const part = entry.subarray(0, Math.min(entry.length, length - used));
          self.bytes(buffer + used, part.length).set(part);
          used += part.length;
        }
        v.setUint32(usedOut, used, true);
        return E.success;
      },
    };
  }
}
