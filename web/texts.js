// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
// The page's own words, in English and in Polish. Elements name theirs by
// key: data-text for the text, data-label for aria-label; the page's
// scripts take the rest from here (language.js). The program's own lines
// are not here: they are its output, and stay as it writes them.
'use strict';

// Numbers as each language writes them: English groups thousands with a
// comma; Polish with a no-break space, from five digits on, and takes a
// decimal comma. Sizes in GiB or MiB, to two decimals.
const kNoBreak = '\u00a0';
const grouped = (number, separator, fromDigits) => {
  const digits = String(number);
  return digits.length < fromDigits ? digits : digits.replace(/\B(?=(\d{3})+(?!\d))/g, separator);
};
const englishNumber = (number) => grouped(number, ',', 4);
const polishNumber = (number) => grouped(number, kNoBreak, 5);
// A size that is not whole keeps a third decimal where two would make it so.
const size = (bytes, point) => {
  const [value, unit] = bytes >= 2 ** 30 ? [bytes / 2 ** 30, 'GiB'] : [bytes / 2 ** 20, 'MiB'];
  const rounded = Math.round(value * 100) / 100;
  const shown = Number.isInteger(rounded) && rounded !== value ? Math.round(value * 1000) / 1000 : rounded;
  return `${String(shown).replace('.', point)}${kNoBreak}${unit}`;
};
// The Polish noun after a number, in the nominative (and accusative):
// 1 bajt, 2–4 bajty (22, 23, 24 bajty, but 12–14 bajtów), else bajtów.
const polishCount = (number, one, few, many) => {
  if (number === 1) return `1 ${one}`;
  const [last, lastTwo] = [number % 10, number % 100];
  const noun = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few : many;
  return `${polishNumber(number)} ${noun}`;
};
const englishBytes = (number) => `${englishNumber(number)} byte${number === 1 ? '' : 's'}`;
const polishBytes = (number) => polishCount(number, 'bajt', 'bajty', 'bajtów');
const polishLines = (number) => polishCount(number, 'wiersz', 'wiersze', 'wierszy');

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
    // What a screen reader hears first of each entry: which terminal.
    heard32: '32-bit program: ',
    heard64: '64-bit program: ',
    loading: 'Loading the program…',
    running: 'Running',
    flooding: (lines) => `Writing fast: ${englishNumber(lines)} lines so far`,
    exited: (status) => `Exited with status ${status}`,
    interrupted: 'Stopped with Ctrl-C',
    stopped: 'Stopped with the Stop button',
    failed: 'Stopped by an error',
    notStarted: 'Could not be started',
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
      `The program is writing fast: ${englishNumber(lines)} lines so far, the prompt included. Ctrl-C or Stop stops it.`,
    floodGoesOn: (lines) => `Still writing: ${englishNumber(lines)} lines so far, the prompt included.`,
    memory32: 'Memory of the 32-bit program',
    memory64: 'Memory of the 64-bit program',
    memorySize: (bytes) => size(bytes, '.'),
    memoryWaiting: 'Shown once the program has started.',
    memoryUnavailable: 'None: the program cannot run in this browser.',
    memorySpace32: (bytes) =>
      `Address space: ${size(bytes, '.')} (${englishBytes(bytes)}), all that 32-bit addresses reach.`,
    memorySpace64: (bytes) =>
      `Address space: ${size(bytes, '.')} (${englishBytes(bytes)}), the most this module's memory may grow to.`,
    memoryUsed: (bytes) => `In use: ${size(bytes, '.')} (${englishBytes(bytes)}), the program's memory as it starts.`,
    memoryNotAsked: (block) => `The block (${englishBytes(block)}): not asked for yet.`,
    memoryGranted: (block, bytes) =>
      `The block (${englishBytes(block)}): granted. The memory has grown to ${size(bytes, '.')} (${englishBytes(bytes)}).`,
    memoryRefused: (block, free, short) =>
      `The block (${englishBytes(block)}): refused, it does not fit. Free: ${englishBytes(free)}; ` +
      `${englishBytes(short)} too few.`,
    memoryReleased: 'The program released the block and ended; a WebAssembly memory never shrinks.',
    memoryEnded: 'The program ended.',
    memoryStopped: 'The program was stopped, and its memory went with it.',
  },
  pl: {
    title: 'number-entry: 32-bitowy i 64-bitowy WebAssembly obok siebie',
    language: 'Język',
    glossaryHeading: 'Wiersze programu, pisane bez polskich liter',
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
    heard32: 'Program 32-bitowy: ',
    heard64: 'Program 64-bitowy: ',
    loading: 'Wczytywanie programu…',
    running: 'Działa',
    flooding: (lines) => `Pisze bardzo szybko: wypisał już ${polishLines(lines)}`,
    exited: (status) => `Zakończył działanie z kodem wyjścia ${status}`,
    interrupted: 'Zatrzymany klawiszami Ctrl-C',
    stopped: 'Zatrzymany przyciskiem „Zatrzymaj”',
    failed: 'Przerwany z powodu błędu',
    notStarted: 'Nie udało się go uruchomić',
    loadFailed: 'Nie udało się go wczytać',
    unsupported: 'Niedostępny w tej przeglądarce',
    exitNote: (status) => `[kod wyjścia ${status}]`,
    interruptNote: '[przerwano]',
    failureNote: (error) => `[przerwano z powodu błędu: ${error}]`,
    missingNote: (file) =>
      `[Nie udało się wczytać pliku ${file}: nie ma go w katalogu strony albo nie da się go odczytać. ` +
      'Aby spróbować jeszcze raz, naciśnij „Uruchom ponownie”.]',
    noFactoryNote: (file, factory) =>
      `[Nie udało się wczytać pliku ${file}: plik nie definiuje ${factory}. Aby spróbować jeszcze raz, naciśnij „Uruchom ponownie”.]`,
    compileNote: (file, error) =>
      `[Nie udało się uruchomić pliku ${file}: ${error}. Aby spróbować jeszcze raz, naciśnij „Uruchom ponownie”.]`,
    endedNote: '[Program zakończył już działanie. Aby zacząć od nowa, naciśnij „Uruchom ponownie”.]',
    unsupportedNote: (bits, lacks) =>
      `Ta przeglądarka nie uruchomi programu w ${bits}-bitowym WebAssembly: brakuje w niej ${lacks.join(' i ')}.`,
    lacksWebAssembly: 'WebAssembly',
    lacksMemory64: 'rozszerzenia memory64 (pamięci WebAssembly większej niż 4 GiB)',
    lacksJspi: 'interfejsu JSPI (JavaScript Promise Integration), dzięki któremu program może czekać na wejście',
    floodStart: (lines) =>
      `Program pisze bardzo szybko: wypisał już ${polishLines(lines)}, wliczając pytanie. ` +
      'Zatrzymasz go klawiszami Ctrl-C albo przyciskiem „Zatrzymaj”.',
    floodGoesOn: (lines) => `Program wciąż pisze: wypisał już ${polishLines(lines)}, wliczając pytanie.`,
    memory32: 'Pamięć programu 32-bitowego',
    memory64: 'Pamięć programu 64-bitowego',
    memorySize: (bytes) => size(bytes, ','),
    memoryWaiting: 'Pojawi się po uruchomieniu programu.',
    memoryUnavailable: 'Brak: program nie może działać w tej przeglądarce.',
    memorySpace32: (bytes) =>
      `Przestrzeń adresowa: ${size(bytes, ',')} (${polishBytes(bytes)}) – wszystko, co obejmują adresy 32-bitowe.`,
    memorySpace64: (bytes) =>
      `Przestrzeń adresowa: ${size(bytes, ',')} (${polishBytes(bytes)}) – tyle najwyżej może urosnąć pamięć tego modułu.`,
    memoryUsed: (bytes) => `W użyciu: ${size(bytes, ',')} (${polishBytes(bytes)}) – tyle ma pamięć modułu na starcie programu.`,
    memoryNotAsked: (block) => `Blok pamięci (${polishBytes(block)}): program jeszcze o niego nie prosił.`,
    memoryGranted: (block, bytes) =>
      `Blok pamięci (${polishBytes(block)}): przydzielony. Pamięć modułu ma teraz ${size(bytes, ',')} (${polishBytes(bytes)}).`,
    memoryRefused: (block, free, short) =>
      `Blok pamięci (${polishBytes(block)}): nie przydzielono, bo się nie mieści. Wolne: ${polishBytes(free)}; ` +
      `brakuje: ${polishBytes(short)}.`,
    memoryReleased: 'Program zwolnił blok i zakończył działanie; pamięć WebAssembly nigdy się nie kurczy.',
    memoryEnded: 'Program zakończył działanie.',
    memoryStopped: 'Program został zatrzymany, a wraz z nim zniknęła jego pamięć.',
  },
};
