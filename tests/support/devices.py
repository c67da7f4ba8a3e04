"""Devices the tests write to, made inside the test's own folder: never a
path under /dev."""
import os
import stat


def make_full_device(folder):
    """A private node of the "full" character device (Linux's 1, 7: every
    write fails with ENOSPC) in folder, or None with the reason when this
    machine does not let the test make or open one (no CAP_MKNOD, a
    container's device rules)."""
    path = os.path.join(folder, "full")
    try:
        os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, 7))
        with open(path, "wb", buffering=0) as probe:
            try:
                probe.write(b"x")
            except OSError as e:
                if e.errno == 28:  # ENOSPC: the device it should be
                    return path, None
                return None, "the private full device refuses writes with %s" % e
        return None, "the private full device took a write"
    except OSError as e:
        return None, "cannot make a private full device (%s)" % e
