# Checks that every #include "..." of the tree at ROOT follows the folder
# table of ROOT/README.md's "Codemap" section. Run with cmake -P.
#
# Each table row names a folder in its first cell and, in its last cell, the
# folders it uses: the folder may include those and must include each of
# them somewhere, so that the table says exactly what the code does. A
# folder may always include itself. A source file belongs to the longest folder of
# the table that holds it; a file under a top-level folder of the table that
# no row holds is an error. `<folder>/testing/` holds the test fakes of
# <folder>: only tests and other fakes include them, and for the table they
# count as <folder>. Tests are the *_test.cc files, the headers they share
# (*_test_*.h), the fakes and the files of bench/ and fuzz/.
#
# Besides the table the check knows what never holds, whatever the table
# says:
# - util/ includes nothing of ours outside util/;
# - nothing under rules/ includes a plug-in service (comp/, anlage34a/);
# - the runtime's base (rules/runtime/) includes neither the field types nor
#   the runtime's upper layers (meta/, engine/), and the field types include
#   neither of those layers;
# - platform/ and tools/ include nothing of the plug-in (comp/, anlage34a/,
#   rules/, resources/);
# - only anlage34a/ and tests include rules/generated/.
#
# Every header's include guard is KAVO_ followed by its path from ROOT,
# upper case, with _ for / and .: the first two directives of the header
# are #ifndef and #define of it, and its last #endif names it.

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P check_layering.cmake")
endif()

# True in `out` when folder `path` is `folder` or lies below it.
function(kavo_under out path folder)
  if(path STREQUAL folder)
    set(${out} TRUE PARENT_SCOPE)
  else()
    string(LENGTH "${folder}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${folder}/")
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The longest table folder that holds `path`, or "" in `out`.
function(kavo_owner out path)
  set(best "")
  set(bestLength -1)
  foreach(folder IN LISTS folders)
    kavo_under(inside "${path}" "${folder}")
    string(LENGTH "${folder}" n)
    if(inside AND n GREATER bestLength)
      set(best "${folder}")
      set(bestLength ${n})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The reason why `owner` may never include `target`, or "" in `out`.
function(kavo_never out owner target isTest)
  set(reason "")
  set(base FALSE)
  set(host FALSE)
  kavo_under(util "${owner}" util)
  kavo_under(rules "${owner}" rules)
  kavo_under(fieldtypes "${owner}" rules/fieldtypes)
  if(owner STREQUAL "rules/runtime" OR owner STREQUAL "rules/runtime/testing")
    set(base TRUE)
  endif()
  kavo_under(platform "${owner}" platform)
  kavo_under(tools "${owner}" tools)
  if(platform OR tools)
    set(host TRUE)
  endif()
  kavo_under(tgtUtil "${target}" util)
  kavo_under(tgtComp "${target}" comp)
  kavo_under(tgtForm "${target}" anlage34a)
  kavo_under(tgtRules "${target}" rules)
  kavo_under(tgtResources "${target}" resources)
  kavo_under(tgtFieldtypes "${target}" rules/fieldtypes)
  kavo_under(tgtMeta "${target}" rules/runtime/meta)
  kavo_under(tgtEngine "${target}" rules/runtime/engine)
  kavo_under(tgtGenerated "${target}" rules/generated)
  kavo_under(ownGenerated "${owner}" rules/generated)
  kavo_under(ownForm "${owner}" anlage34a)
  if(util AND NOT tgtUtil)
    set(reason "util/ uses nothing of ours")
  elseif(rules AND (tgtComp OR tgtForm))
    set(reason "the rule runtime includes no plug-in service")
  elseif(base AND (tgtFieldtypes OR tgtMeta OR tgtEngine))
    set(reason "the runtime's base lies below the field types and meta/ and engine/")
  elseif(fieldtypes AND (tgtMeta OR tgtEngine))
    set(reason "the field types lie below meta/ and engine/")
  elseif(host AND (tgtComp OR tgtForm OR tgtRules OR tgtResources))
    set(reason "the host side includes nothing of the plug-in")
  elseif(tgtGenerated AND NOT ownGenerated AND NOT ownForm AND NOT isTest)
    set(reason "only the form's folder and tests include the generated rule set")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# Appends to `errors` when header `source` lacks the include guard of its
# path.
function(kavo_check_guard source)
  string(TOUPPER "KAVO_${source}_" guard)
  string(REGEX REPLACE "[/.]" "_" guard "${guard}")
  file(STRINGS "${ROOT}/${source}" directives REGEX "^[ \t]*#")
  list(LENGTH directives n)
  set(ok FALSE)
  if(n GREATER_EQUAL 3)
    list(GET directives 0 first)
    list(GET directives 1 second)
    list(GET directives -1 last)
    if(first MATCHES "^#ifndef ${guard}$" AND second MATCHES "^#define ${guard}$"
       AND last MATCHES "^#endif  // ${guard}$")
      set(ok TRUE)
    endif()
  endif()
  if(NOT ok)
    list(APPEND errors "${source}: its include guard is not ${guard}")
    set(errors "${errors}" PARENT_SCOPE)
  endif()
endfunction()

# The folders named in backticks in `text`, without their trailing "/".
function(kavo_named_folders out text)
  string(REGEX MATCHALL "`[^`]+/`" quoted "${text}")
  set(result)
  foreach(q IN LISTS quoted)
    string(REGEX REPLACE "^`(.*)/`$" "\\1" folder "${q}")
    list(APPEND result "${folder}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The codemap table.
file(READ "${ROOT}/README.md" readme)
string(REPLACE ";" "," readme "${readme}")
string(FIND "${readme}" "\n## Codemap" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${ROOT}/README.md has no Codemap section")
endif()
string(SUBSTRING "${readme}" ${start} -1 codemap)
string(SUBSTRING "${codemap}" 1 -1 codemap)
string(FIND "${codemap}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${codemap}" 0 ${end} codemap)
endif()
string(REGEX MATCHALL "\n\\|[^\n]*" rows "${codemap}")

set(folders)
set(tops)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\\|(.*)\\|[ \t]*$" "\\1" cells "${row}")
  string(REPLACE "|" ";" cells "${cells}")
  list(GET cells 0 first)
  list(POP_BACK cells last)
  kavo_named_folders(named "${first}")
  list(LENGTH named count)
  if(NOT count EQUAL 1)
    continue()
  endif()
  list(GET named 0 folder)
  list(APPEND folders "${folder}")
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND tops "${top}")
  string(MAKE_C_IDENTIFIER "${folder}" key)
  kavo_named_folders(allowed_${key} "${last}")
  set(used_${key})
endforeach()
list(REMOVE_DUPLICATES tops)
if(NOT folders)
  message(FATAL_ERROR "${ROOT}/README.md: the Codemap section has no folder table")
endif()

set(errors)
set(fileCount 0)
set(includeCount 0)
foreach(top IN LISTS tops)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${top}/*.h"
       "${ROOT}/${top}/*.cc")
  list(SORT sources)
  foreach(source IN LISTS sources)
    math(EXPR fileCount "${fileCount} + 1")
    get_filename_component(dir "${source}" DIRECTORY)
    kavo_owner(owner "${dir}")
    if(owner STREQUAL "")
      list(APPEND errors "${source}: its folder is not in the codemap")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${owner}" key)
    set(isTest FALSE)
    if(source MATCHES "_test\\.cc$" OR source MATCHES "_test_[a-z0-9_]+\\.h$"
       OR owner MATCHES "/testing$"
       OR owner STREQUAL "bench" OR owner STREQUAL "fuzz")
      set(isTest TRUE)
    endif()
    if(source MATCHES "\\.h$")
      kavo_check_guard("${source}")
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1"
             included "${line}")
      math(EXPR includeCount "${includeCount} + 1")
      get_filename_component(target "${included}" DIRECTORY)
      if(target STREQUAL "")
        set(target "${dir}")
      endif()
      kavo_owner(targetOwner "${target}")
      if(targetOwner STREQUAL "")
        list(APPEND errors
             "${source}: includes ${included}, which lies in no folder of the codemap")
        continue()
      endif()
      set(effective "${targetOwner}")
      if(targetOwner MATCHES "/testing$")
        if(NOT isTest)
          list(APPEND errors "${source}: only tests include the fakes of ${targetOwner}/")
          continue()
        endif()
        string(REGEX REPLACE "/testing$" "" effective "${targetOwner}")
      endif()
      kavo_never(reason "${owner}" "${targetOwner}" ${isTest})
      if(NOT reason STREQUAL "")
        list(APPEND errors "${source}: ${owner}/ may not include ${targetOwner}/ (${reason})")
        continue()
      endif()
      if(effective STREQUAL owner)
        continue()
      endif()
      list(FIND allowed_${key} "${effective}" found)
      if(found EQUAL -1)
        list(APPEND errors
             "${source}: ${owner}/ may not include ${effective}/ (not among its uses in the codemap)")
        continue()
      endif()
      list(APPEND used_${key} "${effective}")
    endforeach()
  endforeach()
endforeach()

# What the table says a folder uses, it must use.
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  foreach(use IN LISTS allowed_${key})
    list(FIND used_${key} "${use}" found)
    if(found EQUAL -1)
      list(APPEND errors
           "${folder}/: the codemap says it uses ${use}/, but nothing in it includes ${use}/")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "The includes do not follow the codemap:\n${text}")
endif()
message(STATUS "${fileCount} files with ${includeCount} includes follow the codemap")
