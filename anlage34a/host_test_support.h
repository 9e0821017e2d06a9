#ifndef KAVO_ANLAGE34A_HOST_TEST_SUPPORT_H_
#define KAVO_ANLAGE34A_HOST_TEST_SUPPORT_H_

// The host side of the form's unit tests offers only a logger; these are
// the lines it has received, level and text.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kavo::anlage34a::testing {

std::vector<std::pair<int32_t, std::string>>& loggedLines();

}  // namespace kavo::anlage34a::testing

#endif  // KAVO_ANLAGE34A_HOST_TEST_SUPPORT_H_
