# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# The cmake macros that the spec uses, as Fedora's cmake-rpm-macros defines
# them, for the rpmbuild of the release checks: Debian's rpm has none.
# Loaded with rpmbuild --load; %%set_build_flags is Debian's rpm's own.
%__cmake /usr/bin/cmake
%__ctest /usr/bin/ctest
%__cmake_builddir %{_vendor}-%{_target_os}-build
%cmake \
  %{set_build_flags} \
  %__cmake \\\
        -DCMAKE_C_FLAGS_RELEASE:STRING="-DNDEBUG" \\\
        -DCMAKE_CXX_FLAGS_RELEASE:STRING="-DNDEBUG" \\\
        -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON \\\
        -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF \\\
        -DCMAKE_INSTALL_PREFIX:PATH=%{_prefix} \\\
        -DCMAKE_INSTALL_LIBDIR:PATH=%{_libdir} \\\
        -DINCLUDE_INSTALL_DIR:PATH=%{_includedir} \\\
        -DLIB_INSTALL_DIR:PATH=%{_libdir} \\\
        -DSYSCONF_INSTALL_DIR:PATH=%{_sysconfdir} \\\
        -DSHARE_INSTALL_PREFIX:PATH=%{_datadir} \\\
        -DBUILD_SHARED_LIBS:BOOL=ON \\\
        -S . -B "%{__cmake_builddir}"
%cmake_build %__cmake --build "%{__cmake_builddir}" %{?_smp_mflags} --verbose
%cmake_install DESTDIR="%{buildroot}" %__cmake --install "%{__cmake_builddir}"
%ctest %__ctest --test-dir "%{__cmake_builddir}" --output-on-failure --force-new-ctest-process %{?_smp_mflags}
