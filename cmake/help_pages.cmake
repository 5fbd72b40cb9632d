# Makes the swatchlog tool's manual pages from its own help texts, so that the
# pages cannot say anything the tool does not. Run as a script:
#
#   cmake -DSWATCHLOG=TOOL -DMODE=man -DOUTPUT=swatchlog.1 -P help_pages.cmake
#       the man page, from `swatchlog --help`, `--version` and every command's
#       --help
#   cmake -DSWATCHLOG=TOOL -DMODE=markdown -DPAGE=docs/swatchlog.md -P help_pages.cmake
#       rewrites the generated part of the Markdown page (between the two
#       marker lines) from the same texts
#   cmake -DSWATCHLOG=TOOL -DMODE=check -DPAGE=docs/swatchlog.md -DEXPECTED=FILE -P help_pages.cmake
#       fails when the page's generated part differs from the help texts; the
#       page as it should be is written to EXPECTED
#
# The commands are the ones `swatchlog --help` lists, so a new command appears
# in both pages without a change here. Only plain string operations are used
# on the texts (no lists of lines), since help texts hold ';' and brackets.

cmake_minimum_required(VERSION 3.25)

set(BEGIN_MARKER "<!-- The part below is made from the tool's help texts by scripts/docs: edit those texts, not this part. -->")
set(END_MARKER "<!-- End of the part made by scripts/docs. -->")

function(run_tool result)
    execute_process(COMMAND ${SWATCHLOG} ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "swatchlog ${ARGN} failed (${status}): ${errors}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The command names in the order `swatchlog --help` lists them: the lines
# "  NAME  summary" between "Commands:" and the next blank line.
function(command_names help result)
    string(FIND "${help}" "Commands:\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "swatchlog --help lists no \"Commands:\"")
    endif()
    string(SUBSTRING "${help}" ${start} -1 rest)
    string(FIND "${rest}" "\n\n" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "${block}")
    list(TRANSFORM names REPLACE "^\n  " "")
    if(NOT names)
        message(FATAL_ERROR "swatchlog --help lists no commands")
    endif()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# Text set verbatim in roff: backslashes and dashes escaped, lines that start
# with a control character protected.
function(roff_verbatim text result)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${result} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

# The man page: NAME, SYNOPSIS (the usage lines of `swatchlog --help`),
# DESCRIPTION (the rest of it), COMMANDS (each command's --help), SEE ALSO.
# The help texts are laid out for a terminal already, so they are set as they
# are printed.
function(make_man_page tool_help names)
    run_tool(version --version)
    string(STRIP "${version}" version)
    string(FIND "${tool_help}" "\n\n" usage_end)
    string(SUBSTRING "${tool_help}" 0 ${usage_end} usage)
    math(EXPR rest_start "${usage_end} + 2")
    string(SUBSTRING "${tool_help}" ${rest_start} -1 description)
    string(REGEX REPLACE "^Usage: " "" usage "${usage}")
    string(REGEX REPLACE "\n       " "\n" usage "${usage}")
    roff_verbatim("${usage}\n" synopsis)
    roff_verbatim("${description}" description)
    set(page ".TH SWATCHLOG 1 \"\" \"${version}\" \"User Commands\"\n")
    string(APPEND page ".SH NAME\nswatchlog \\- look inside, check, convert, merge and compare "
                       "IT8.7 / CGATS.17 colour charts\n")
    string(APPEND page ".SH SYNOPSIS\n${synopsis}.SH DESCRIPTION\n${description}.SH COMMANDS\n")
    foreach(name ${names})
        run_tool(help ${name} --help)
        roff_verbatim("${help}" body)
        string(APPEND page ".SS \"swatchlog ${name}\"\n${body}")
    endforeach()
    string(APPEND page
           ".SH SEE ALSO\n"
           "The manual: Markdown pages in docs/ of the sources, and in share/doc/Redavudeva/\n"
           "of an installed tree:\n"
           ".B swatchlog.md\n(the tool),\n.B comparing.md\n(press checks),\n"
           ".B chart-files.md\n(what is read and written),\n.B colorimetry.md\n"
           "(conditions and colour differences).\n")
    file(WRITE "${OUTPUT}" "${page}")
endfunction()

# The generated part of the Markdown page: a table of the commands, then a
# section per command with its --help as it prints it.
function(markdown_part tool_help names result)
    set(part "${BEGIN_MARKER}\n\n## Commands\n\n")
    string(APPEND part "| command | what it does |\n|---|---|\n")
    foreach(name ${names})
        string(REGEX MATCH "\n  ${name} +([^\n]*)" line "${tool_help}")
        string(REPLACE "|" "\\|" summary "${CMAKE_MATCH_1}")
        string(APPEND part "| [`${name}`](#swatchlog-${name}) | ${summary} |\n")
    endforeach()
    string(APPEND part "\n### swatchlog\n\n```text\n${tool_help}```\n")
    foreach(name ${names})
        run_tool(help ${name} --help)
        string(APPEND part "\n### swatchlog ${name}\n\n```text\n${help}```\n")
    endforeach()
    string(APPEND part "\n${END_MARKER}")
    set(${result} "${part}" PARENT_SCOPE)
endfunction()

# The page with its generated part replaced; the part is appended to a page
# that has none yet.
function(page_with_part page part result)
    file(READ "${page}" text)
    string(FIND "${text}" "${BEGIN_MARKER}" begin)
    string(FIND "${text}" "${END_MARKER}" end)
    if(begin EQUAL -1 OR end LESS begin)
        set(${result} "${text}\n${part}\n" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${text}" 0 ${begin} head)
    string(LENGTH "${END_MARKER}" marker_length)
    math(EXPR tail_start "${end} + ${marker_length}")
    string(SUBSTRING "${text}" ${tail_start} -1 tail)
    set(${result} "${head}${part}${tail}" PARENT_SCOPE)
endfunction()

if(NOT SWATCHLOG OR NOT MODE)
    message(FATAL_ERROR "usage: cmake -DSWATCHLOG=TOOL -DMODE=man|markdown|check ... -P help_pages.cmake")
endif()
run_tool(tool_help --help)
command_names("${tool_help}" names)

if(MODE STREQUAL "man")
    make_man_page("${tool_help}" "${names}")
elseif(MODE STREQUAL "markdown" OR MODE STREQUAL "check")
    markdown_part("${tool_help}" "${names}" part)
    page_with_part("${PAGE}" "${part}" page)
    if(MODE STREQUAL "markdown")
        file(WRITE "${PAGE}" "${page}")
    else()
        file(WRITE "${EXPECTED}" "${page}")
        file(READ "${PAGE}" current)
        if(NOT current STREQUAL page)
            execute_process(COMMAND diff -u "${PAGE}" "${EXPECTED}")
            message(FATAL_ERROR "${PAGE} does not match the tool's help texts "
                                "(the differences are above). Run scripts/docs to regenerate it.")
        endif()
    endif()
else()
    message(FATAL_ERROR "unknown MODE ${MODE}: man, markdown or check")
endif()
