# Generates the top-level-domain table of the e-mail verifier from
# tlds_alpha_by_domain.txt and adds it to velkar_fieldtypes. Include this
# file after the kavo_library call of rules/fieldtypes.
#
# The table is the list text as the verifier reads it: the version line
# first, then one domain per line. The other comment lines of the data file
# are dropped. The file is regenerated whenever the data file changes.

set(_tld_data ${CMAKE_CURRENT_LIST_DIR}/tlds_alpha_by_domain.txt)
set(_tld_table ${CMAKE_CURRENT_BINARY_DIR}/generated/top_level_domains_table.cc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_tld_data})

file(STRINGS ${_tld_data} _tld_lines ENCODING UTF-8)
set(_tld_version "")
set(_tld_names "")
foreach(_line IN LISTS _tld_lines)
  if(_line MATCHES "^# Version ")
    set(_tld_version "${_line}")
  elseif(NOT _line MATCHES "^#" AND NOT _line STREQUAL "")
    if(NOT _line MATCHES "^[A-Z0-9-]+$")
      message(FATAL_ERROR "${_tld_data}: invalid top-level domain '${_line}'")
    endif()
    string(APPEND _tld_names "${_line}\n")
  endif()
endforeach()
if(_tld_version STREQUAL "")
  message(FATAL_ERROR "${_tld_data}: the version line is missing")
endif()

file(CONFIGURE OUTPUT ${_tld_table} @ONLY CONTENT [=[
// Generated from rules/fieldtypes/data/tlds_alpha_by_domain.txt; do not edit.
#include "rules/fieldtypes/verifier_top_level_domains.h"

namespace velkarrules_46_0 {

std::string_view topLevelDomainList() {
  return R"tld(@_tld_version@
@_tld_names@)tld";
}

}  // namespace velkarrules_46_0
]=])

target_sources(velkar_fieldtypes PRIVATE ${_tld_table})
