# Runs check_layering.cmake on small trees written below WORK and compares
# its verdict with the expected one. Run with cmake -P.

if(NOT DEFINED WORK OR NOT DEFINED CHECK)
  message(FATAL_ERROR "usage: cmake -DWORK=<dir> -DCHECK=<check_layering.cmake> -P check_layering_test.cmake")
endif()

# The README all trees share, unless a case brings its own: its codemap
# rows, and a section after the codemap whose table the check must not read.
set(head [=[
# tree

## Codemap

| folder | what it is | uses |
|---|---|---|
]=])
set(rows [=[
| `util/` | utilities | Boost |
| `rules/runtime/` | the base | `util/` |
| `rules/runtime/testing/` | fakes | `rules/runtime/` |
| `rules/generated/34a_2018/` | the form's rules | `rules/runtime/` |
| `anlage34a/` | the form's plug-in | `rules/generated/34a_2018/` |
| `tools/` | a tool | — |
]=])
set(after [=[

## After the codemap

| `tools/` | no table row | `rules/runtime/` |
]=])
set(codemap "${head}${rows}${after}")

# Sets `out` to a header of `guard` around `body`.
function(kavo_header out guard body)
  set(${out} "#ifndef ${guard}\n#define ${guard}\n${body}\n#endif  // ${guard}" PARENT_SCOPE)
endfunction()

kavo_header(a_h KAVO_UTIL_A_H_ "// a")
kavo_header(b_h KAVO_RULES_RUNTIME_B_H_ "#include \"util/a.h\"")
kavo_header(fake_h KAVO_RULES_RUNTIME_TESTING_FAKE_H_ "#include \"rules/runtime/b.h\"")
kavo_header(g_h KAVO_RULES_GENERATED_34A_2018_G_H_ "#include \"rules/runtime/b.h\"")

# Files of a tree that follows the codemap.
set(good_files
  "util/a.h" "${a_h}"
  "rules/runtime/b.h" "${b_h}"
  "rules/runtime/b_test.cc" "#include \"rules/runtime/testing/fake.h\"\n#include \"rules/runtime/b.h\""
  "rules/runtime/testing/fake.h" "${fake_h}"
  "rules/generated/34a_2018/g.h" "${g_h}"
  "anlage34a/p.cc" "#include \"rules/generated/34a_2018/g.h\""
  "tools/t.cc" "// t")

set(case_count 0)
set(failures)

# kavo_case(NAME <name> EXPECT <"pass" or a regular expression of the error>
#           [README <text>] [FILES <path> <content>...])
# The tree holds the good files, then the case's files (which replace good
# files of the same path). No content may be empty.
function(kavo_case)
  cmake_parse_arguments(ARG "" "NAME;EXPECT;README" "FILES" ${ARGN})
  set(root "${WORK}/${ARG_NAME}")
  file(REMOVE_RECURSE "${root}")
  if(DEFINED ARG_README)
    file(WRITE "${root}/README.md" "${ARG_README}")
  else()
    file(WRITE "${root}/README.md" "${codemap}")
  endif()
  set(files ${good_files} ${ARG_FILES})
  list(LENGTH files n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET files ${i} path)
    list(GET files ${j} content)
    file(WRITE "${root}/${path}" "${content}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " said "${out}${err}")
  string(REGEX REPLACE "  +" " " said "${said}")
  if(ARG_EXPECT STREQUAL "pass")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${ARG_NAME}: expected to pass, got: ${said}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${ARG_NAME}: expected to fail, but it passed")
  elseif(NOT said MATCHES "${ARG_EXPECT}")
    list(APPEND failures "${ARG_NAME}: expected '${ARG_EXPECT}', got: ${said}")
  endif()
  math(EXPR count "${case_count} + 1")
  set(case_count ${count} PARENT_SCOPE)
  set(failures ${failures} PARENT_SCOPE)
endfunction()

kavo_case(NAME follows_the_codemap EXPECT pass)
kavo_case(NAME include_outside_the_uses
  EXPECT "rules/generated/34a_2018/g.cc: rules/generated/34a_2018/ may not include util/ \\(not among its uses"
  FILES "rules/generated/34a_2018/g.cc" "#include \"util/a.h\"")
kavo_header(b_alone_h KAVO_RULES_RUNTIME_B_H_ "// b")
kavo_case(NAME named_use_left_unused
  EXPECT "rules/runtime/: the codemap says it uses util/, but nothing in it includes util/"
  FILES "rules/runtime/b.h" "${b_alone_h}")
kavo_case(NAME use_named_for_later_left_unused
  EXPECT "tools/t/: the codemap says it uses util/, but nothing in it includes util/"
  README "${head}${rows}| `tools/t/` | a tool's part | later: `util/` |\n${after}"
  FILES "tools/t/u.cc" "// u")
kavo_case(NAME row_of_a_folder_without_files
  EXPECT "rules/runtime/meta/: the codemap says it uses rules/runtime/"
  README "${head}${rows}| `rules/runtime/meta/` | meta model | `rules/runtime/` |\n${after}")
kavo_header(wrong_guard_h RULES_RUNTIME_C_H_ "// c")
kavo_case(NAME guard_without_the_prefix
  EXPECT "rules/runtime/c.h: its include guard is not KAVO_RULES_RUNTIME_C_H_"
  FILES "rules/runtime/c.h" "${wrong_guard_h}")
kavo_header(fake_of_b_h KAVO_RULES_RUNTIME_B_H_ "#include \"rules/runtime/b.h\"")
kavo_case(NAME guard_of_another_path
  EXPECT "rules/runtime/testing/fake.h: its include guard is not KAVO_RULES_RUNTIME_TESTING_FAKE_H_ *$"
  FILES "rules/runtime/testing/fake.h" "${fake_of_b_h}")
kavo_case(NAME guard_left_open
  EXPECT "util/c.h: its include guard is not KAVO_UTIL_C_H_"
  FILES "util/c.h" "#ifndef KAVO_UTIL_C_H_\n#define KAVO_UTIL_C_H_\n#endif")
kavo_case(NAME directive_before_the_guard
  EXPECT "util/c.h: its include guard is not KAVO_UTIL_C_H_"
  FILES "util/c.h" "#include <string>\n#ifndef KAVO_UTIL_C_H_\n#define KAVO_UTIL_C_H_\n#endif  // KAVO_UTIL_C_H_")
kavo_case(NAME util_includes_ours
  EXPECT "util/bad.cc: util/ may not include rules/runtime/ \\(util/ uses nothing of ours\\)"
  FILES "util/bad.cc" "#include \"rules/runtime/b.h\"")
kavo_header(f_h KAVO_RULES_FIELDTYPES_F_H_ "#include \"rules/runtime/b.h\"")
kavo_case(NAME base_includes_field_types_the_table_allows
  EXPECT "rules/runtime/b.cc: rules/runtime/ may not include rules/fieldtypes/ \\(the runtime's base"
  README "${head}${rows}| `rules/fieldtypes/` | field types | `rules/runtime/` |\n${after}"
  FILES "rules/fieldtypes/f.h" "${f_h}"
        "rules/runtime/b.cc" "#include \"rules/fieldtypes/f.h\"")
kavo_case(NAME generated_outside_the_form
  EXPECT "rules/runtime/b.cc: rules/runtime/ may not include rules/generated/34a_2018/ \\(only the form's folder and tests"
  FILES "rules/runtime/b.cc" "#include \"rules/generated/34a_2018/g.h\"")
kavo_case(NAME host_side_includes_the_plug_in
  EXPECT "tools/t.cc: tools/ may not include rules/runtime/ \\(the host side includes nothing of the plug-in\\)"
  FILES "tools/t.cc" "#include \"rules/runtime/b.h\"")
kavo_case(NAME fake_outside_tests
  EXPECT "rules/runtime/c.cc: only tests include the fakes of rules/runtime/testing/"
  FILES "rules/runtime/c.cc" "#include \"rules/runtime/testing/fake.h\"")
kavo_case(NAME folder_missing_from_the_codemap
  EXPECT "rules/other/o.cc: its folder is not in the codemap"
  FILES "rules/other/o.cc" "// o")
kavo_case(NAME include_of_an_unknown_folder
  EXPECT "anlage34a/p.cc: includes lib/x.h, which lies in no folder of the codemap"
  FILES "anlage34a/p.cc" "#include \"rules/generated/34a_2018/g.h\"\n#include \"lib/x.h\"")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "${case_count} layering cases as expected")
