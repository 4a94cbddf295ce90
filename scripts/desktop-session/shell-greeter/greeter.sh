#!/bin/sh
# A native extension: lists one command and, run, leaves a file in $HOME and answers with a message.
while IFS= read -r line; do
  id=$(printf '%s\n' "$line" | sed -n 's/^{"id":"\([^"]*\)".*/\1/p')
  case "$line" in
  *'"method":"commands.list"'*)
    printf '{"id":"%s","result":{"commands":[{"id":"greet","title":"Greet From Shell","dismissesLauncher":false}]}}\n' "$id" ;;
  *'"method":"actions.list"'*)
    printf '{"id":"%s","result":{"actions":[]}}\n' "$id" ;;
  *)
    touch "$HOME/greeter-ran"
    printf '{"id":"%s","result":{"message":"Hello from the shell extension"}}\n' "$id" ;;
  esac
done
