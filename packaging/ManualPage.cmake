# cmake -DRUNNER=<arfolyam-cli> -DVERSION=<version> -DOUTPUT=<page.1.gz> -P ManualPage.cmake
# Writes the runner's manual page from its /help text: the usage line as the
# synopsis, the rest as the description, as it stands.
execute_process(COMMAND ${RUNNER} /help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RUNNER} /help: ${status}")
endif()

# roff reads a backslash as an escape and a line starting with . or ' as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
# The first line is "<Usage>: arfolyam-cli [...]", a blank line follows it.
string(FIND "${help}" "\n" end)
string(SUBSTRING "${help}" 0 ${end} usage)
math(EXPR start "${end} + 2")
string(SUBSTRING "${help}" ${start} -1 description)
string(FIND "${usage}" "arfolyam-cli" at)
string(SUBSTRING "${usage}" ${at} -1 synopsis)

get_filename_component(page ${OUTPUT} NAME_WLE)
set(roff "${CMAKE_CURRENT_BINARY_DIR}/${page}")
file(WRITE ${roff} ".\\\" -*- coding: UTF-8 -*-
.TH ARFOLYAM-CLI 1 \"\" \"arfolyam ${VERSION}\" \"Felhasználói parancsok\"
.SH NÉV
arfolyam-cli \\- árfolyamok beírása a Belmora adatbázisába, ablak nélkül
.SH ÁTTEKINTÉS
.nf
${synopsis}
.fi
.SH LEÍRÁS
.nf
${description}.fi
.SH FÁJLOK
.TP
.I /etc/arfolyam/arfolyam.ini
a telepített program beállításai, ha a /settings kapcsoló nem nevez meg másikat
")
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${roff} FORMAT raw COMPRESSION GZip)
file(REMOVE ${roff})
