// The report command under Node writes its standard output and error with
// plain blocking writes, as on the desktop. Node makes a pipe non-blocking,
// and a full pipe would then fail the write (EAGAIN): the two are made
// blocking again before the program starts.
if (typeof process === 'object' && require('worker_threads').isMainThread) {
  for (const stream of [process.stdout, process.stderr]) {
    if (stream._handle && stream._handle.setBlocking) stream._handle.setBlocking(true);
  }
}
