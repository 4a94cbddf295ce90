"use strict";

const { useCachedAsyncData } = require("./useCachedPromise");
const { splitLoadingOptions } = require("./usePromise");
const { useLatest } = require("./sameValue");
const { runProgram, programOutput } = require("../core/programRunner");

// Runs a program as `useCachedPromise` runs a function: `useExec(file, args?,
// options?)`, or `useExec(command, { shell: true })`. `parseOutput` turns the
// run ({ stdout, stderr, exitCode, … }) into the result; by default the output,
// or an error when the program failed.
function useExec(file, argsOrOptions, maybeOptions) {
  const args = Array.isArray(argsOrOptions) ? argsOrOptions.map(String) : [];
  const { loading, own } = splitLoadingOptions((Array.isArray(argsOrOptions) ? maybeOptions : argsOrOptions) ?? {});
  const { parseOutput, ...settings } = own;
  const latest = useLatest({ parseOutput });

  const run = async (program, programArgs, runSettings, signal) => {
    const outcome = await runProgram(program, programArgs, runSettings, signal);
    return (latest.current.parseOutput ?? programOutput)(outcome);
  };

  return useCachedAsyncData(run, [String(file), args, settings], loading, { takesSignal: true });
}

module.exports = { useExec };
