// One running copy per working directory.
#pragma once

// False when another copy already holds the working directory. Writes no file: the lock
// sits on the directory itself and goes away with the process, however it ends.
bool AcquireInstanceLock();
void ReleaseInstanceLock();
