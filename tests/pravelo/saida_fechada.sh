#!/bin/sh
# pravelo with its standard output closed by the shell, as in
# `pravelo versao >&-`: versao, --version and --help fail with 3 and say so,
# compara still answers in its status.
#   saida_fechada.sh WINE PRAVELO
wine=$1
pravelo=$2
fechada=$(printf 'pravelo: no standard output: none was given, or it is closed\r')
falhas=0

confere() {
    esperado=$1
    mensagem=$2
    shift 2
    # Standard error into the capture, then standard output closed.
    erros=$("$wine" "$pravelo" "$@" 2>&1 >&-)
    status=$?
    if [ "$status" -ne "$esperado" ] || [ "$erros" != "$mensagem" ]; then
        echo "pravelo $*: status $status, standard error '$erros';" \
            "expected $esperado, '$mensagem'"
        falhas=1
    fi
}

confere 3 "$fechada" versao
confere 3 "$fechada" --version
confere 3 "$fechada" --help
confere 0 '' compara 2.0 1.9
confere 1 '' compara 1.9 2.0
exit $falhas
