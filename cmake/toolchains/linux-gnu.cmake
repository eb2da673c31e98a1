# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux with one of Debian's GNU cross compilers, for the target triplet in
# LINUX_TRIPLET (the compiler is LINUX_TRIPLET-g++) and the processor in
# LINUX_PROCESSOR. Libraries and headers come from the cross toolchain's root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LINUX_PROCESSOR})
set(CMAKE_CXX_COMPILER ${LINUX_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
