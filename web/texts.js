// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's own words, in English and in Polish. Elements name theirs by
// key: data-text for the text, data-label for aria-label; the page's
// scripts take the rest from here (language.js). The program's own lines
// are not here: they are its output, and stay as it writes them.
'use strict';

window.numberEntryTexts = {
  en: {
    title: 'number-entry: 32-bit and 64-bit WebAssembly side by side',
    language: 'Language',
    glossaryHeading: "The program's lines in English",
    heading32: '32-bit WebAssembly',
    heading64: '64-bit WebAssembly',
    terminal32: 'Terminal of the 32-bit program',
    terminal64: 'Terminal of the 64-bit program',
    input32: 'Input of the 32-bit program',
    input64: 'Input of the 64-bit program',
    stop: 'Stop',
    stopWhich32: ' the 32-bit program',
    stopWhich64: ' the 64-bit program',
    end: 'End input',
    endWhich32: ' of the 32-bit program',
    endWhich64: ' of the 64-bit program',
    again: 'Run',
    againWhich32: ' the 32-bit program',
    againWhich64: ' the 64-bit program',
    againAfter: ' again',
    loading: 'Loading the program…',
    running: 'Running',
    exited: (status) => `Exited with status ${status}`,
    interrupted: 'Stopped with Ctrl-C',
    failed: 'Stopped by an error',
    loadFailed: 'Not loaded',
    unsupported: 'Not available in this browser',
    exitNote: (status) => `[exit status ${status}]`,
    interruptNote: '[interrupted]',
    failureNote: (error) => `[stopped: ${error}]`,
    missingNote: (file) =>
      `[${file} could not be loaded: it is missing from the page's folder, or could not be read. Run again tries again.]`,
    noFactoryNote: (file, factory) =>
      `[${file} could not be loaded: it does not define ${factory}. Run again tries again.]`,
    compileNote: (file, error) => `[${file} could not be started: ${error}. Run again tries again.]`,
    endedNote: '[The program has ended: Run again starts it anew.]',
    unsupportedNote: (bits, lacks) =>
      `This browser cannot run ${bits}-bit WebAssembly here: it lacks ${lacks.join(' and ')}.`,
    lacksWebAssembly: 'WebAssembly',
    lacksMemory64: 'memory64 (WebAssembly memory beyond 4 GiB)',
    lacksJspi: 'JSPI (JavaScript Promise Integration, which lets the program wait for input)',
    floodStart: (lines) =>
      `The program is writing fast: ${lines.toLocaleString('en')} lines so far, the prompt included. Ctrl-C or Stop stops it.`,
    floodGoesOn: (lines) => `Still writing: ${lines.toLocaleString('en')} lines so far, the prompt included.`,
  },
  pl: {
    title: 'number-entry: 32-bitowy i 64-bitowy WebAssembly obok siebie',
    language: 'Język',
    glossaryHeading: 'Znaczenie wierszy programu po angielsku',
    heading32: '32-bitowy WebAssembly',
    heading64: '64-bitowy WebAssembly',
    terminal32: 'Terminal programu 32-bitowego',
    terminal64: 'Terminal programu 64-bitowego',
    input32: 'Wejście programu 32-bitowego',
    input64: 'Wejście programu 64-bitowego',
    stop: 'Zatrzymaj',
    stopWhich32: ' program 32-bitowy',
    stopWhich64: ' program 64-bitowy',
    end: 'Zakończ wejście',
    endWhich32: ' programu 32-bitowego',
    endWhich64: ' programu 64-bitowego',
    again: 'Uruchom ponownie',
    againWhich32: ' program 32-bitowy',
    againWhich64: ' program 64-bitowy',
    againAfter: '',
    loading: 'Wczytywanie programu…',
    running: 'Działa',
    exited: (status) => `Zakończony ze statusem ${status}`,
    interrupted: 'Zatrzymany przez Ctrl-C',
    failed: 'Zatrzymany z powodu błędu',
    loadFailed: 'Niewczytany',
    unsupported: 'Niedostępny w tej przeglądarce',
    exitNote: (status) => `[status zakończenia ${status}]`,
    interruptNote: '[przerwano]',
    failureNote: (error) => `[zatrzymano: ${error}]`,
    missingNote: (file) =>
      `[Nie udało się wczytać ${file}: nie ma go w katalogu strony albo nie da się go odczytać. „Uruchom ponownie” spróbuje jeszcze raz.]`,
    noFactoryNote: (file, factory) =>
      `[Nie udało się wczytać ${file}: nie definiuje ${factory}. „Uruchom ponownie” spróbuje jeszcze raz.]`,
    compileNote: (file, error) =>
      `[Nie udało się uruchomić ${file}: ${error}. „Uruchom ponownie” spróbuje jeszcze raz.]`,
    endedNote: '[Program już się zakończył: „Uruchom ponownie” uruchomi go od nowa.]',
    unsupportedNote: (bits, lacks) =>
      `Ta przeglądarka nie może tu uruchomić ${bits}-bitowego WebAssembly: brakuje jej ${lacks.join(' i ')}.`,
    lacksWebAssembly: 'WebAssembly',
    lacksMemory64: 'memory64 (pamięci WebAssembly większej niż 4 GiB)',
    lacksJspi: 'JSPI (JavaScript Promise Integration, dzięki której program może czekać na wejście)',
    floodStart: (lines) =>
      `Program pisze bardzo szybko, wypisane wiersze razem z pytaniem: ${lines.toLocaleString('pl')}. Ctrl-C albo „Zatrzymaj” go zatrzymuje.`,
    floodGoesOn: (lines) => `Program wciąż pisze, wypisane wiersze razem z pytaniem: ${lines.toLocaleString('pl')}.`,
  },
};
