// Ordering of date-time values held as days since 1899-12-30 with the time of
// day as a fraction.
#pragma once

namespace xiaoxi {

// A value that orders date-times correctly, also before 1899-12-30, where the
// raw value counts the time of day backwards.
double linearDateTime(double dateTime);

}  // namespace xiaoxi
