# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# Linux x86-64 with the host's own g++.
set(CMAKE_CXX_COMPILER g++)
