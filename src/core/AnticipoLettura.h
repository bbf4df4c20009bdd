#pragma once
// A hint that memory about to be read should be fetched now: walks over many scattered texts
// ask a few steps ahead so that their reads overlap. It never changes what is read.

inline void AnticipaLettura(const void* indirizzo)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(indirizzo);
#else
    (void)indirizzo;
#endif
}
