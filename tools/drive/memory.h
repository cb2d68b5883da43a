#pragma once

namespace vantorra::drive {

// What this process holds now, in megabytes: the heap that is handed out, and the pages that are resident.
float HeapMegabytes();
float ResidentMegabytes();

}  // namespace vantorra::drive
